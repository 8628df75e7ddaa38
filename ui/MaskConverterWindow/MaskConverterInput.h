#pragma once

namespace quorvel {

class Form2;

// Key filters, key-down moves and change reactions of the mask converter's input boxes.
void InstallForm2InputBehaviour(Form2* form);

} // namespace quorvel
