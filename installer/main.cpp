/*
 * Hands the command line to InstallerMain and returns its result.
 */
#include "koral_main.h"

int main(int argc, char** argv) {
  return InstallerMain(argc, argv);
}
