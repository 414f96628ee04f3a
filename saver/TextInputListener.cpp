/*
 * Keeps one shared line buffer and a singly linked list of listeners, newest first.
 * dispatchCharacter edits the line, then offers either the character or the finished line to each
 * listener in turn until one takes it.
 */
#include "TextInputListener.h"

#include <cstring>

namespace {
constexpr int lineSize = 32;
constexpr int backspace = 8;
constexpr int enter = 13;
constexpr int firstPrintable = 32;

// The one line editor every listener shares, and the list of listeners.
struct InputState
{
    char line[lineSize] = {};
    int length = 0;
    char enteredLine[lineSize] = {};
    TextInputListener* head = nullptr;
};

InputState input;

// Returns true when the character finished a line.
bool editLine(int character)
{
    bool finished = false;
    if (character == backspace) {
        // Backspace on an empty line leaves the length at 0.
        input.length = input.length > 0 ? input.length - 1 : 0;
    } else if (character == enter) {
        std::memcpy(input.enteredLine, input.line, input.length);
        input.enteredLine[input.length] = '\0';
        input.length = 0;
        finished = true;
    } else if (character >= firstPrintable) {
        input.line[input.length] = static_cast<char>(character);
        // The 32nd character empties the line: it never outgrows its buffer.
        input.length = (input.length + 1) % lineSize;
    }
    // Every edit, including ignored control characters, leaves the line terminated.
    input.line[input.length] = '\0';
    return finished;
}
} // namespace

// next takes the old head before the body runs, so the new listener is linked in front, and the
// shared line is emptied for it.
TextInputListener::TextInputListener() : next(input.head)
{
    resetInputLine();
    input.head = this;
}

TextInputListener::~TextInputListener()
{
    // Walking the links themselves unlinks the head and inner nodes alike.
    for (TextInputListener** link = &input.head; *link; link = &(*link)->next) {
        if (*link == this) {
            *link = next;
            return;
        }
    }
}

bool TextInputListener::onKey(int)
{
    return false;
}

bool TextInputListener::onLine(const char*)
{
    return false;
}

const char* TextInputListener::lineText()
{
    return input.line;
}

bool dispatchCharacter(int character)
{
    bool finished = editLine(character);
    for (TextInputListener* listener = input.head; listener; listener = listener->next) {
        // On Enter every listener sees only onLine; none gets onKey for the Enter itself.
        bool taken = finished ? listener->onLine(input.enteredLine) : listener->onKey(character);
        if (taken)
            return true;
    }
    return false;
}

void resetInputLine()
{
    input.length = 0;
    input.line[0] = '\0';
}
