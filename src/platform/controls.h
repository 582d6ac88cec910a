#pragma once
// The dialog controls that hold settings. They are plain state holders here;
// a backend that shows a real dialog mirrors them into OS controls.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/types.h"

namespace plat {

// A spin box: an integer kept inside [Min, Max]; OnChange fires when the value
// actually changes.
class SpinEdit {
public:
    SpinEdit(int minValue, int maxValue, int value)
        : min_(minValue), max_(maxValue), value_(std::clamp(value, minValue, maxValue)) {}
    int Value() const { return value_; }
    int MinValue() const { return min_; }
    int MaxValue() const { return max_; }
    void SetValue(int v) {
        v = std::clamp(v, min_, max_);
        if (v == value_) return;
        value_ = v;
        if (OnChange) OnChange();
    }
    std::function<void()> OnChange;

private:
    int min_, max_, value_;
};

class CheckBox {
public:
    explicit CheckBox(bool checked = false) : checked_(checked) {}
    bool Checked() const { return checked_; }
    void SetChecked(bool on) { checked_ = on; }

private:
    bool checked_;
};

// A drop-down list; ItemIndex -1 means no entry is selected.
class ComboBox {
public:
    explicit ComboBox(std::vector<std::string> items = {}, int index = -1)
        : items_(std::move(items)) {
        SetItemIndex(index);
    }
    const std::vector<std::string>& Items() const { return items_; }
    void SetItems(std::vector<std::string> items) {
        items_ = std::move(items);
        SetItemIndex(index_);
    }
    int ItemIndex() const { return index_; }
    // An index outside the items selects nothing.
    void SetItemIndex(int index) {
        index_ = (index >= 0 && index < static_cast<int>(items_.size())) ? index : -1;
    }
    // The text of the selected item, empty when none is selected.
    std::string Text() const {
        return index_ < 0 ? std::string() : items_[static_cast<size_t>(index_)];
    }

private:
    std::vector<std::string> items_;
    int index_ = -1;
};

class TrackBar {
public:
    TrackBar(int minValue, int maxValue, int position)
        : min_(minValue), max_(maxValue), pos_(std::clamp(position, minValue, maxValue)) {}
    int Position() const { return pos_; }
    void SetPosition(int p) { pos_ = std::clamp(p, min_, max_); }
    int MinValue() const { return min_; }
    int MaxValue() const { return max_; }

private:
    int min_, max_, pos_;
};

class Edit {
public:
    explicit Edit(std::string text = {}) : text_(std::move(text)) {}
    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

private:
    std::string text_;
};

// A multi-line edit: its text as lines.
class Memo {
public:
    std::vector<std::string> Lines;
};

// A colour swatch.
class Shape {
public:
    explicit Shape(Color color = 0) : color_(color) {}
    Color BrushColor() const { return color_; }
    void SetBrushColor(Color c) { color_ = c; }

private:
    Color color_;
};

// A text sample with a font and a background colour.
class StaticText {
public:
    FontSpec Font;
    Color BackColor = 0;
};

} // namespace plat
