/*
 * Keeps the installer's one shared state, built on first use.
 */
#include "installer/install.h"

namespace installer {

InstallState& State() {
  static InstallState state;
  return state;
}

}  // namespace installer
