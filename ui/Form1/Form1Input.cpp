#include "Form1.h"

namespace quorvel {

void Form1::installInputBehaviour() {}

} // namespace quorvel
