#include "RateReducer.h"
#include <cmath>
