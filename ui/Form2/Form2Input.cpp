/*
 * Defines the input-behaviour installer for Form2, which takes the window and has an empty body.
 */
#include "Form2Input.h"

#include "Form2.h"

namespace quorvel {

void InstallForm2InputBehaviour(Form2*) {}

} // namespace quorvel
