// The routines "!" property imports bind to: whatever parameter word the
// caller pushes, the accessor gets the property's own; values and results
// of every width pass through; the memory is never writable and executable
// at once, and it is unmapped when the registry is reset.
#include "runtime/plugins/plugins.h"
#include "runtime/plugins/registry.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

using rt::plugins::parameter_thunk;

struct Seen {
    void* object;
    int32_t parameter;
    double value;
};
Seen g_seen;

uint32_t get_word(void* object, int32_t parameter) {
    g_seen = {object, parameter, 0};
    return 0xA5A5A5A5u;
}
bool get_boolean(void* object, int32_t parameter) {
    g_seen = {object, parameter, 0};
    return true;
}
double get_double(void* object, int32_t parameter) {
    g_seen = {object, parameter, 0};
    return 2.75;
}
void set_word(void* object, int32_t parameter, uint32_t value) {
    g_seen = {object, parameter, double(value)};
}
void set_double(void* object, int32_t parameter, double value) {
    g_seen = {object, parameter, value};
}

template <typename R, typename... A> R call(void* routine, A... args) {
    return reinterpret_cast<R (*)(A...)>(routine)(args...);
}

// The permissions /proc/self/maps shows for the mapping holding `p`, or "".
std::string permissions_at(const void* p) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    auto at = reinterpret_cast<uintptr_t>(p);
    while (std::getline(maps, line)) {
        unsigned long long from, to;
        char perms[5] = {};
        if (std::sscanf(line.c_str(), "%llx-%llx %4s", &from, &to, perms) == 3 && at >= from &&
            at < to)
            return perms;
    }
    return "";
}

struct ParameterThunk : testing::Test {
    int object = 0;
    void TearDown() override { rt::plugins::release_parameter_thunks(); }
};

TEST_F(ParameterThunk, TheAccessorGetsThePropertysParameterWhateverTheCallerPushed) {
    struct Case {
        const char* what;
        int32_t parameter, pushed;
    };
    const Case cases[] = {
        {"a field offset, caller pushed 0", 84, 0},
        {"0, caller pushed a wrong offset", 0, 20},
        {"a negative word", -7, 84},
    };
    for (const Case& c : cases) {
        void* get = parameter_thunk(reinterpret_cast<void*>(get_word), c.parameter);
        ASSERT_TRUE(get) << c.what;
        EXPECT_EQ(call<uint32_t>(get, static_cast<void*>(&object), c.pushed), 0xA5A5A5A5u);
        EXPECT_EQ(g_seen.object, &object) << c.what;
        EXPECT_EQ(g_seen.parameter, c.parameter) << c.what;
        void* set = parameter_thunk(reinterpret_cast<void*>(set_word), c.parameter);
        call<void>(set, static_cast<void*>(&object), c.pushed, 12345u);
        EXPECT_EQ(g_seen.parameter, c.parameter) << c.what;
        EXPECT_EQ(g_seen.value, 12345.0) << c.what;
    }
}

TEST_F(ParameterThunk, BooleansAndDoublesPassThrough) {
    void* get_b = parameter_thunk(reinterpret_cast<void*>(get_boolean), 3);
    EXPECT_TRUE(call<bool>(get_b, static_cast<void*>(&object), 0));
    void* get_d = parameter_thunk(reinterpret_cast<void*>(get_double), 4);
    EXPECT_EQ(call<double>(get_d, static_cast<void*>(&object), 0), 2.75);
    EXPECT_EQ(g_seen.parameter, 4);
    void* set_d = parameter_thunk(reinterpret_cast<void*>(set_double), 5);
    call<void>(set_d, static_cast<void*>(&object), 0, -1.0e300);
    EXPECT_EQ(g_seen.parameter, 5);
    EXPECT_EQ(g_seen.value, -1.0e300);
}

TEST_F(ParameterThunk, OneThunkPerAccessorAndParameter) {
    void* a = parameter_thunk(reinterpret_cast<void*>(get_word), 16);
    EXPECT_EQ(parameter_thunk(reinterpret_cast<void*>(get_word), 16), a);
    EXPECT_NE(parameter_thunk(reinterpret_cast<void*>(get_word), 20), a);
    EXPECT_NE(parameter_thunk(reinterpret_cast<void*>(set_word), 16), a);
}

TEST_F(ParameterThunk, ThunksStayExecutableNotWritableAcrossPagesAndGoOnRelease) {
    // Enough thunks to fill more than one page; the first still works after.
    std::vector<void*> made;
    for (int32_t i = 0; i < 600; ++i)
        made.push_back(parameter_thunk(reinterpret_cast<void*>(get_word), i));
    for (void* thunk : {made.front(), made[300], made.back()}) {
        std::string perms = permissions_at(thunk);
        EXPECT_EQ(perms.substr(0, 3), "r-x") << perms;
    }
    call<uint32_t>(made.front(), static_cast<void*>(&object), 99);
    EXPECT_EQ(g_seen.parameter, 0);
    rt::plugins::release_parameter_thunks();
    // The pages are unmapped; a library may since have mapped something else
    // there (a file it reads), but nothing executable.
    for (void* thunk : {made.front(), made.back()}) {
        const std::string perms = permissions_at(thunk);
        EXPECT_TRUE(perms.empty() || perms[2] != 'x') << perms;
    }
}

} // namespace
