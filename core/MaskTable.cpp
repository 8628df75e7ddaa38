#include "MaskTable.h"
