#pragma once
// The spine of every window: a table from a command number, or a range of numbers, to the member
// that handles it. Numbers no route holds are ignored.

#include <cstddef>
#include <type_traits>

template <typename Window, typename Run = void (Window::*)(int command)>
struct CommandRoute {
    int first;
    int last;
    Run run;
};

/// Runs the first route that holds command, passing the number on when the handler takes it.
template <typename Window, typename Run, std::size_t N>
void DispatchCommand(Window& window, const CommandRoute<Window, Run> (&table)[N], int command) {
    for (const auto& route : table) {
        if (command >= route.first && command <= route.last) {
            if constexpr (std::is_invocable_v<Run, Window&, int>) {
                (window.*route.run)(command);
            } else {
                (window.*route.run)();
            }
            return;
        }
    }
}
