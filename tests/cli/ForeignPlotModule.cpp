// Stand-ins for plot modules that varnex-cli must refuse without calling
// them: built with VARNEX_OTHER_BUILD, one from another build of the
// program; without it, one of an older interface.

#include <cstdlib>

#ifdef VARNEX_OTHER_BUILD
#define VERSIONED(name) name##_v1
#else
#define VERSIONED(name) name##_v0
#endif

extern "C" __attribute__((visibility("default"))) const char* VERSIONED(varnex_plot_identity)() {
    return "varnex 0.01, drift analysis 1/2/3";
}

extern "C" __attribute__((visibility("default"))) const char*
VERSIONED(varnex_plot_write)(const void*, const char*, const char*) {
    std::abort(); // a refused module is never asked to write
}
