/*
 * Empty click handlers for Form1's Command7 and Command8 buttons.
 */
#include "Form1.h"

namespace quorvel {

void Form1::Command7_Click() {}
void Form1::Command8_Click() {}

} // namespace quorvel
