// The base of every control object a window holds: name, geometry in twips, visibility,
// enabled state, tool tip and colours. The logic reads and writes these values; the view
// shows them. Any change of a property counts up the control's version and calls the view
// hook, so a bound view re-reads exactly the controls that changed since it last looked.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace korvel::ui {

// Colours in the 0xBBGGRR form; values with the top bit set name system colours.
using Color = std::uint32_t;

namespace colors {
inline constexpr Color buttonFace = 0x8000000F;
inline constexpr Color windowBackground = 0x80000005;
inline constexpr Color windowText = 0x80000008;
inline constexpr Color black = 0x000000;
inline constexpr Color white = 0xFFFFFF;
inline constexpr Color red = 255;
inline constexpr Color green = 65280;
inline constexpr Color yellow = 65535;
inline constexpr Color orange = 33023;
inline constexpr Color meterGreen = 0xC000;
inline constexpr bool isSystem(Color c) {
    return (c & 0x80000000u) != 0;
}
}  // namespace colors

// 1440 twips make an inch; at 96 dots per inch a pixel is 15 twips.
inline constexpr double twipsPerPixel = 15.0;

class Control {
  public:
    explicit Control(std::string name = {}) : name_(std::move(name)) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& name() const { return name_; }

    double left() const { return left_; }
    double top() const { return top_; }
    double width() const { return width_; }
    double height() const { return height_; }
    void setLeft(double v) { assign(left_, v); }
    void setTop(double v) { assign(top_, v); }
    void setWidth(double v) { assign(width_, v); }
    void setHeight(double v) { assign(height_, v); }
    void move(double left, double top, double width, double height) {
        setLeft(left), setTop(top), setWidth(width), setHeight(height);
    }

    bool visible() const { return visible_; }
    void setVisible(bool v) { assign(visible_, v); }
    bool enabled() const { return enabled_; }
    void setEnabled(bool v) { assign(enabled_, v); }
    const std::string& toolTip() const { return toolTip_; }
    void setToolTip(std::string v) { assign(toolTip_, std::move(v)); }
    Color backColor() const { return backColor_; }
    void setBackColor(Color v) { assign(backColor_, v); }
    Color foreColor() const { return foreColor_; }
    void setForeColor(Color v) { assign(foreColor_, v); }

    // Set by the view that shows this control; called after every property change.
    void setViewHook(std::function<void()> hook) { viewHook_ = std::move(hook); }
    // Counts the changes of any property: a view that remembers the version it showed knows
    // whether there is anything new to show.
    std::uint64_t version() const { return version_; }

  protected:
    void changed() {
        ++version_;
        if (viewHook_)
            viewHook_();
    }
    template <typename T, typename V>
    bool assign(T& field, V&& value) {
        if (field == value)
            return false;
        field = std::forward<V>(value);
        changed();
        return true;
    }

  private:
    std::string name_;
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    std::string toolTip_;
    Color backColor_ = colors::buttonFace;
    Color foreColor_ = colors::windowText;
    std::function<void()> viewHook_;
    std::uint64_t version_ = 0;
};

}  // namespace korvel::ui
