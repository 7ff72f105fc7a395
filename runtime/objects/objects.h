// Objects, classes, exceptions, Strings and arrays: the runtime's values.
// Other modules include only this header.
#pragma once

#include "runtime/objects/allocator.h"
#include "runtime/objects/array.h"
#include "runtime/objects/fault.h"
#include "runtime/objects/object.h"
#include "runtime/objects/string.h"
