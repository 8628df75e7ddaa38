#include "BitString.h"
