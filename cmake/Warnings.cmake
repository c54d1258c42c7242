# Every target links varnex_warnings, so the warning set lives in one place.
add_library(varnex_warnings INTERFACE)
target_compile_options(varnex_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(VARNEX_WERROR)
    target_compile_options(varnex_warnings INTERFACE -Werror)
endif()
