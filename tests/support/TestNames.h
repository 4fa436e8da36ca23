#pragma once
// The name of a row of a parameterised test, from the row's own words: one
// helper for every table (support/ParamNames.h), so that "237 422 blank use"
// runs alone as .../237_422_blank_use.
#include "support/ParamNames.h"
