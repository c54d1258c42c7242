#include "cli/CliApplication.h"

int main(int argc, char** argv) {
    return varnex::cli::run(argc, argv);
}
