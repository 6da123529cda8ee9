#pragma once
#include "records/Module1.h"

// A full, realistic year: 60 stubs with every field a user fills in.
Module1 SixtyStubRecord();
