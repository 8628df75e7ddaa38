#include "NumberConverter.h"
