#include "UpdateInfo.h"
