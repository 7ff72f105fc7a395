#include "game/instructions_window.h"

#include "game/help_texts.h"
#include "game/image_text.h"
#include "game/main_routines.h"

extern "C" const char image_window_Winstructions[];

namespace game {
namespace {

// The implicit instance, cleared by the runtime when the window closes.
Object* g_instructions;

// The diagram of each topic in list order (project item numbers; 0: none).
constexpr int32_t kTopicCount = 14;
constexpr int32_t kTopicDiagrams[kTopicCount] = {45, 46, 47, 48, 0, 49, 50,
                                                 51, 52, 53, 54, 0, 55, 0};

// The text of every topic, one after the other, separated by "~", lines
// ended by a carriage return. Made once from the image's text and kept
// for the process.
String* g_all_help;

String* all_help() {
    if (!g_all_help)
        g_all_help = StringReplaceAll(&help_texts::kInstructionsText, "\r\n"_text, "\r"_text);
    return g_all_help;
}

InstructionsWindow& fields(Object* window) {
    return *reinterpret_cast<InstructionsWindow*>(window);
}

Object* control(String* name) {
    return RuntimeControlFetch(g_instructions, name);
}

void arrow_cursor() {
    Ref arrow = Ref::adopt(getArrowCursor());
    formMouseCursorSetter(g_instructions, 0, arrow.get());
}

} // namespace

void show_instructions() {
    if (!g_instructions)
        RuntimeUnlockObject(RuntimeCreateWindow(image_window_Winstructions, &g_instructions));
    RuntimeShowWindow(g_instructions);
}

String* instruction_topic_text(int32_t row) {
    if (row < 0 || row >= kTopicCount)
        return nullptr;
    return StringNthField(all_help(), "~"_text, row + 1);
}

int32_t instruction_topic_diagram(int32_t row) {
    return row >= 0 && row < kTopicCount ? kTopicDiagrams[row] : 0;
}

} // namespace game

using game::Object;
using game::Ref;
using game::String;
using game::operator""_text;

extern "C" {

void Winstructions_Destructor(Object* self, void*) {
    game::fields(self).topicDiagram.clear();
}

// The close box closes the window; hiding it first keeps it from being
// seen half torn down.
void Winstructions_Close(Object* self) {
    RuntimeHideWindow(self);
}

bool Winstructions_KeyDown(Object* self, String* key) {
    if (game::same_text(key, "w"_text) || game::same_text(key, "W"_text))
        RuntimeHideWindow(self);
    return false;
}

void Winstructions_LBcontents_Open(Object* self) {
    listSelectionSetter(self, 0, 0);
    RuntimeSetFocus(self);
}

void Winstructions_LBcontents_Change(Object* self) {
    const int32_t row = listSelectionGetter(self, 0);
    game::Str text = game::Str::adopt(game::instruction_topic_text(row));
    editTextSetter(game::control("EFinstructions"_text), 0, text.get());
    const int32_t diagram = game::instruction_topic_diagram(row);
    Ref picture = diagram ? Ref::adopt(RuntimePictureReference(diagram)) : Ref();
    game::fields(game::g_instructions).topicDiagram.set(picture.get());
    RuntimeControlRefresh(game::control("CVinstructionDiagrams"_text));
}

void Winstructions_LBcontents_LostFocus(Object*) {
}

// The diagram at its own size, centred across the canvas, its top at the
// canvas's top.
void Winstructions_CVinstructionDiagrams_Paint(Object* self, Object* g) {
    const int32_t width = ctlPosGetter(self, 2);
    RuntimeGraphicsClearRect(g, 0, 0, width, ctlPosGetter(self, 3));
    Object* picture = game::fields(game::g_instructions).topicDiagram.get();
    if (!picture)
        return;
    const int32_t picture_width = pictureWidthGetter(picture, 0);
    const int32_t picture_height = pictureHeightGetter(picture, 0);
    const int32_t left = FPToInt((IntToFP(width) - IntToFP(picture_width)) / 2.0);
    RuntimeGraphicsDrawPicture(g, picture, left, 0, picture_width, picture_height, 0, 0,
                               picture_width, picture_height);
}

// Canvas1 covers the text but its scroll bar: the text scrolls but cannot
// be clicked into or selected, and the cursor stays an arrow over it.
void Winstructions_Canvas1_MouseEnter(Object*) {
    game::arrow_cursor();
}
void Winstructions_Canvas1_MouseMove(Object*, int32_t, int32_t) {
    game::arrow_cursor();
}
void Winstructions_Canvas1_MouseExit(Object*) {
    game::arrow_cursor();
}
bool Winstructions_Canvas1_MouseDown(Object*, int32_t, int32_t) {
    return true;
}
void Winstructions_Canvas1_MouseDrag(Object*, int32_t, int32_t) {
    game::arrow_cursor();
}
void Winstructions_Canvas1_MouseUp(Object*, int32_t, int32_t) {
    game::arrow_cursor();
}

void Winstructions_CBalwaysShowInstructions_Open(Object* self) {
    checkBoxValueSetter(self, 0, game::main_routines().alwaysShowInstructions);
}

void Winstructions_CBalwaysShowInstructions_Action(Object* self) {
    game::main_routines().alwaysShowInstructions = checkBoxValueGetter(self, 0);
}

void Winstructions_PushButton1_Action(Object*) {
    RuntimeHideWindow(game::g_instructions);
}
}
