// The Instructions window Winstructions: the list of topics, the current
// topic's text and diagram, and the box that shows the window at start-up.
// It is hidden, not destroyed, by Done and the "w" key, so it keeps its
// topic; its close box closes it and the next showing starts afresh.
#pragma once

#include "game/object_ref.h"
#include "game/runtime_entries.h"

namespace game {

// Field layout of a Winstructions instance, after the object header and the
// runtime's state pointer. The manifest's instance size of Winstructions
// must equal sizeof(InstructionsWindow) (kInstructionsWindowSize).
struct InstructionsWindow {
    Object header;
    void* runtime_state;
    // The current topic's diagram picture; nil for a topic without one.
    ObjectField topicDiagram;
};

constexpr int32_t kInstructionsWindowSize = 24;
static_assert(sizeof(InstructionsWindow) == kInstructionsWindowSize,
              "keep the manifest's size in step");

// Shows Winstructions (not modal), creating it when it does not exist.
void show_instructions();

// The text of topic `row` (from 0) of the instructions; empty for a row
// that does not exist. The caller owns the result.
String* instruction_topic_text(int32_t row);

// The diagram picture item of topic `row`, 0 for a topic without one.
int32_t instruction_topic_diagram(int32_t row);

} // namespace game

extern "C" void Winstructions_Destructor(game::Object* self, void* cls);
