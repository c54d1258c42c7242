// varnex-reader: the process in which the search opens and reads run
// databases, so that a fault of the database library ends this process and
// not the search. Started by the search only:
//   varnex-reader --memory-limit BYTES
// with its socket to the search on descriptor 3 and its standard output and
// error on a file the search reads.

#include "readermain/ReaderProgram.h"

int main(int argc, char** argv) {
    return varnex::runReaderProgram(argc, argv, {});
}
