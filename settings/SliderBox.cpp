/*
 * Builds a track bar in a captioned box, with end labels and an optional panel that shows the
 * position. It also moves values between bars and settings through SliderBinding lists. A binding
 * with an int pointer copies the position as it is. A binding with a float pointer stores position
 * / 100.
 */
#include "SliderBox.h"

#include "Form.h"

#include <cmath>
#include <string>

namespace {
constexpr int inset = 6;
constexpr int barTop = 16;
constexpr int barHeight = 26;
constexpr int panelWidth = 40;
constexpr int panelHeight = 20;
constexpr int labelTop = 42;
constexpr int labelWidth = 90;
constexpr int labelHeight = 13;

// For example, width 249 with the panel gives 249 - 12 - 46 = 191.
int barWidth(int width, bool showsValue)
{
    return width - 2 * inset - (showsValue ? panelWidth + inset : 0);
}
} // namespace

SliderBox::SliderBox(Form& form, HWND parent, const SliderSpec& spec, int left, int top, int width,
                     bool showsValue)
    : box(parent, spec.caption, boundsOf(left, top, width, height)),
      bar(box.handle(), boundsOf(inset, barTop, barWidth(width, showsValue), barHeight),
          spec.minimum, spec.maximum, spec.frequency),
      lowLabel(box.handle(), spec.lowLabel, boundsOf(inset + 4, labelTop, labelWidth, labelHeight)),
      highLabel(box.handle(), spec.highLabel,
                boundsOf(inset + barWidth(width, showsValue) - labelWidth - 4, labelTop, labelWidth,
                         labelHeight),
                SS_RIGHT)
{
    if (showsValue) {
        valuePanel = std::make_unique<Panel>(
            box.handle(), "",
            boundsOf(width - inset - panelWidth, barTop + 2, panelWidth, panelHeight),
            Panel::Bevel::lowered);
        // The panel's text follows the bar only through onChange; it starts empty.
        bar.onChange = [this] { showPosition(); };
    }
    if (spec.hint)
        form.hints().add(bar, spec.hint);
}

void SliderBox::showPosition()
{
    // valuePanel is set only when showsValue, which is the only case that wires this handler.
    valuePanel->setText(std::to_string(bar.position()));
    InvalidateRect(valuePanel->handle(), nullptr, TRUE);
}

SliderBinding boundTo(SliderBox& slider, int& value)
{
    return {&slider, &value, nullptr};
}

SliderBinding boundTo(SliderBox& slider, float& fraction)
{
    return {&slider, nullptr, &fraction};
}

int percentPosition(float fraction)
{
    // Rounds half away from zero: 0.125 gives 12.5, which becomes 13.
    return static_cast<int>(std::lround(fraction * 100.0f));
}

float percentValue(int position)
{
    return position * 0.01f;
}

void loadSliders(const std::vector<SliderBinding>& bindings)
{
    for (const SliderBinding& b : bindings) {
        // A null integer pointer means the fraction is read, so each binding needs exactly one of
        // the two set.
        b.slider->bar.setPosition(b.integer ? *b.integer : percentPosition(*b.fraction));
    }
}

void saveSliders(const std::vector<SliderBinding>& bindings)
{
    for (const SliderBinding& b : bindings) {
        int position = b.slider->bar.position();
        if (b.integer)
            *b.integer = position;
        else
            *b.fraction = percentValue(position);
    }
}
