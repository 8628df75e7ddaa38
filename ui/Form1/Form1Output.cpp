/*
 * Gives Form1's Command4 and Command5 click handlers bodies that do nothing.
 */
#include "Form1.h"

namespace quorvel {

void Form1::Command4_Click() {}
void Form1::Command5_Click() {}

} // namespace quorvel
