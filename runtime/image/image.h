// The application image: loading and linking it, the runtime entry table,
// the project record, its items and settings.
#pragma once

#include "runtime/image/entry_table.h"
#include "runtime/image/image_call.h"
#include "runtime/image/image_format.h"
#include "runtime/image/image_records.h"
#include "runtime/image/image_words.h"
#include "runtime/image/loader.h"
#include "runtime/image/packed_stream.h"
#include "runtime/image/project.h"
#include "runtime/image/project_settings.h"
