#pragma once
#include "Window.h"

#include <vector>

// What reaches a window while its scene starts (a close request, the window's destroy, the
// monitor's power state), kept in the order it came: a box or a wait inside the start serves
// the window's messages before there is a scene to hand them to.
class PendingStartEvents
{
  public:
    using Handler = LRESULT (Window::*)(const MessageRecord&, bool&);
    // One kept message and the handler that takes it once the start has returned.
    struct Event
    {
        Handler handler;
        MessageRecord message;
    };

    bool starting() const { return underWay; }
    void begin();
    // Keeps the message for the handler while a start is under way; false otherwise, and the
    // handler goes on with it at once.
    bool keep(Handler handler, const MessageRecord& message);
    // Ends the start and hands back what was kept, in the order it came.
    std::vector<Event> end();

  private:
    bool underWay = false;
    std::vector<Event> events;
};
