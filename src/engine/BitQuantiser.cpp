#include "BitQuantiser.h"
#include <cmath>
