/*
 * Gives Form1's number-converter loader and its click and option handlers bodies that do nothing.
 */
#include "Form1.h"

namespace quorvel {

void Form1::loadNumberConverter() {}
void Form1::Command11_Click() {}
void Form1::Command12_Click() {}
void Form1::Option1_Click() {}
void Form1::Option2_Click() {}

} // namespace quorvel
