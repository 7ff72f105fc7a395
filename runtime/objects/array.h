// Arrays of integers, doubles, Strings and objects with up to 20 dimensions.
#pragma once
