#pragma once

// A listener of typed characters. Listeners form one process-wide list, newest first; a listener
// joins it when constructed and leaves it when destroyed.
class TextInputListener
{
  public:
    TextInputListener();
    virtual ~TextInputListener();
    TextInputListener(const TextInputListener&) = delete;
    TextInputListener& operator=(const TextInputListener&) = delete;

    virtual bool onKey(int character);
    virtual bool onLine(const char* line);
    // The line typed so far, shared by every listener.
    virtual const char* lineText();

  private:
    friend bool dispatchCharacter(int character);
    TextInputListener* next;
};

// Edits the shared line with the character, then offers it to the listeners from the newest:
// a finished line (Enter) as onLine, anything else as onKey. True when one of them took it.
bool dispatchCharacter(int character);

// Empties the shared line; for tests.
void resetInputLine();
