// A drop-down list combo box: a sunken field showing the selected row and a
// button that drops a list of the rows below it (above it near the bottom
// of the screen). A row picked in the list, or stepped to with the keys,
// becomes the selection and the parent is told.
#pragma once

#include "platform/controls/control.h"

#include <vector>

namespace platform::controls {

class ComboList;

class ComboBox : public Control {
  public:
    ComboBox();
    ~ComboBox() override;
    int32_t add(std::string_view row);
    void clear();
    int32_t count() const { return int32_t(m_rows.size()); }
    const std::string& row(int32_t i) const { return m_rows[size_t(i)]; }
    void set_selection(int32_t row); // no notification
    int32_t selection() const { return m_selection; }
    void show_list(bool shown);
    bool list_shown() const;
    WindowId list_window() const;
    int32_t row_height() const;

    // Rows a dropped list shows before it scrolls.
    static constexpr int32_t max_visible_rows = 8;
    static constexpr int32_t button_width = 16;

    // The user picked `row` in the list (or -1: closed without a pick).
    void list_closed(int32_t picked);

  protected:
    void paint(DcId dc, const Rect& client) override;
    void mouse_down(Point p, uint32_t mods) override;
    void mouse_wheel(int32_t delta) override;
    bool key_down(uint32_t vk, uint32_t mods) override;
    void char_input(uint32_t code_point) override;
    void focus_changed(bool gained) override;
    void enabled_changed() override;

  private:
    // Makes `row` the selection and notifies when it changed.
    void choose(int32_t row);
    Rect button_rect() const;

    std::vector<std::string> m_rows;
    int32_t m_selection = -1;
    std::unique_ptr<ComboList> m_list;
};

} // namespace platform::controls
