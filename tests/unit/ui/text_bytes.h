// UTF-16LE text file bytes with the byte-order mark, for tables written by tests.
#pragma once

#include "support/test_support.h"
