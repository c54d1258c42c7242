#include "cli/PlotModuleLoader.h"

#include "platform/EscapedText.h"
#include "platform/HelperLocation.h"
#include "platform/ReplacedFile.h"
#include "plotmodule/PlotModuleEntry.h"

#include <dlfcn.h>
#include <unistd.h>

namespace varnex::cli {

namespace {

// The dynamic linker's last failure, without the module's path that it
// mostly starts with: the message names the module already.
std::string loaderFailure(const std::string& module) {
    const char* failure = dlerror();
    std::string text = failure ? failure : "no reason given";
    if (const std::string named = module + ": "; text.rfind(named, 0) == 0)
        text.erase(0, named.size());
    return escapedControls(text);
}

template <typename Function> Function* entryPoint(void* module, const char* name) {
    return reinterpret_cast<Function*>(dlsym(module, name));
}

// Loads the module, checks that it is of this build and calls its entry
// point with the arguments and path; empty when it wrote path.
template <typename Function, typename... Arguments>
std::string callModule(const char* entry, const std::string& path, Arguments... arguments) {
    const std::string module = helperFilePath(plotmodule::kModuleFileName, R_OK);
    const auto cannot = [&](const std::string& why) {
        return cannotWrite(path, "the plot module " + escapedName(module) + " " + why);
    };
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return cannot("cannot be loaded: " + loaderFailure(module));
    // The identity first: a module of another interface has none of this one's names.
    const auto identity =
        entryPoint<decltype(varnex_plot_identity_v1)>(handle, plotmodule::kIdentitySymbol);
    if (!identity)
        return cannot("cannot be used: " + loaderFailure(module));
    const char* theirs = identity();
    if (const std::string own = plotmodule::buildIdentity(); !theirs || own != theirs)
        return cannot("was built for another varnex-cli (" +
                      escapedControls(theirs ? theirs : "no identity") + "; this one: " + own +
                      ")");
    const auto write = entryPoint<Function>(handle, entry);
    if (!write)
        return cannot("cannot be used: " + loaderFailure(module));
    const char* problem = write(arguments..., path.c_str());
    return problem ? problem : "";
}

} // namespace

std::string writePlotThroughModule(const drift::DriftAnalysis& analysis, const std::string& title,
                                   const std::string& path) {
    return callModule<decltype(varnex_plot_write_v1)>(plotmodule::kWriteSymbol, path, &analysis,
                                                      title.c_str());
}

std::string writeReportThroughModule(const qcreport::QcReport& report, const std::string& path) {
    return callModule<decltype(varnex_report_write_v1)>(plotmodule::kReportSymbol, path, &report);
}

} // namespace varnex::cli
