#pragma once

namespace quorvel {

class MaskConverterWindow;

// Key filters, key-down moves and change reactions of the mask converter's input boxes.
void InstallMaskConverterInputBehaviour(MaskConverterWindow* form);

} // namespace quorvel
