#include "MaskConverter.h"
