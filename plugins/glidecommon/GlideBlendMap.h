#pragma once

// The interface's blend factor as a Glide blend value; factors Glide cannot take give zero.
int glideBlendValue(int factor);
