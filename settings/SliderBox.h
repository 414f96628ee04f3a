#pragma once
#include "GroupBox.h"
#include "Label.h"
#include "Panel.h"
#include "TrackBar.h"

#include <memory>
#include <vector>

class Form;

// What a settings slider shows: its box caption, hint, end labels and range.
struct SliderSpec
{
    const char* caption;
    const char* hint; // null: none
    const char* lowLabel;
    const char* highLabel;
    int minimum;
    int maximum;
    int frequency;
};

// A track bar in its captioned box, with a label under each end and, beside the bar, a panel
// that shows the bar's position.
class SliderBox
{
  public:
    static constexpr int height = 60;

    SliderBox(Form& form, HWND parent, const SliderSpec& spec, int left, int top, int width,
              bool showsValue = true);

    GroupBox box;
    TrackBar bar;
    std::unique_ptr<Panel> valuePanel;
    Label lowLabel;
    Label highLabel;

  private:
    void showPosition();
};

// A slider's setting in its group: a whole number shown as it is, or a fraction shown as a
// percentage.
struct SliderBinding
{
    SliderBox* slider;
    int* integer;
    float* fraction;
};

SliderBinding boundTo(SliderBox& slider, int& value);
SliderBinding boundTo(SliderBox& slider, float& fraction);

// The position that shows a percentage setting: the value times 100, rounded.
int percentPosition(float fraction);
// The percentage setting a position stands for.
float percentValue(int position);

void loadSliders(const std::vector<SliderBinding>& bindings);
void saveSliders(const std::vector<SliderBinding>& bindings);
