#include "Form1.h"

namespace quorvel {

void Form1::Command1_Click() {}
void Form1::Command3_Click() {}

} // namespace quorvel
