/*
 * Sets up the standard descriptors before anything else can open a file, then returns run()'s
 * result as the exit status.
 */
#include "cli/CliApplication.h"
#include "platform/StandardDescriptors.h"

int main(int argc, char** argv) {
    varnex::holdStandardDescriptors();
    return varnex::cli::run(argc, argv);
}
