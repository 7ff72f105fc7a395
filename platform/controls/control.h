// The base of every standard control: owns the control's child window,
// turns its messages into virtual handlers, and paints through a clipped
// context in the paint handler only.
#pragma once

#include "platform/controls/controls.h"

#include <memory>

namespace platform::controls {

class Control;
Control* find_control(WindowId window);

class Control {
  public:
    explicit Control(Kind kind) : m_kind(kind) {}
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Kind kind() const { return m_kind; }
    WindowId window() const { return m_window; }
    uint32_t id() const { return m_id; }
    const std::string& text() const { return m_text; }
    virtual void set_text(std::string_view text);
    void set_font(const FontSpec& spec);
    FontId font() const;

    // The window procedure body.
    int32_t handle(const Message& m);

  protected:
    virtual void paint(DcId dc, const Rect& client) = 0;
    virtual void mouse_down(Point, uint32_t /*mods*/) {}
    virtual void mouse_up(Point, uint32_t /*mods*/) {}
    virtual void mouse_move(Point, uint32_t /*mods*/) {}
    virtual void mouse_wheel(int32_t /*delta*/) {}
    virtual bool key_down(uint32_t /*vk*/, uint32_t /*mods*/) { return false; }
    virtual bool key_up(uint32_t /*vk*/) { return false; }
    virtual void char_input(uint32_t /*code_point*/) {}
    virtual void timer(uint32_t /*id*/) {}
    virtual void focus_changed(bool /*gained*/) {}
    virtual void capture_lost() {}
    virtual void resized() {}
    virtual void enabled_changed() {}
    // Extra messages (a text box listens to its own scroll bar).
    virtual int32_t other(const Message& m) { return default_window_proc(m); }

    bool is_enabled() const { return platform::is_enabled(m_window); }
    bool has_focus() const { return focus_window() == m_window; }
    Rect client() const { return client_rect(m_window); }
    void update() { invalidate(m_window); }
    // Tells the parent. The parent may destroy this control in its handler:
    // callers touch no member afterwards unless is_alive(window) says so.
    void notify(int32_t code);
    static bool is_alive(WindowId window) { return find_control(window) != nullptr; }
    // The parent's background around the control's text (see control_color).
    Color parent_background() const;
    // The context's font and colours for drawing the control's text.
    void prepare_text(DcId dc, Color color) const;

    std::string m_text;

  private:
    friend WindowId create_control(std::unique_ptr<Control> control, const ControlSpec& spec,
                                   uint32_t extra_styles, std::string& error);
    Kind m_kind;
    WindowId m_window = 0;
    uint32_t m_id = 0;
    FontId m_font = 0; // 0: the theme's default font
};

// Creates the child window for a control object and keeps the object until
// the window is destroyed. 0 + reason on failure.
WindowId create_control(std::unique_ptr<Control> control, const ControlSpec& spec,
                        uint32_t extra_styles, std::string& error);
// The live control of a window, or nullptr.
Control* find_control(WindowId window);

template <typename T> T* find(WindowId window) {
    return dynamic_cast<T*>(find_control(window));
}

} // namespace platform::controls
