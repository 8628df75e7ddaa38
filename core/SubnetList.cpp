#include "SubnetList.h"
