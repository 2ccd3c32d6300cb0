#pragma once

/// Shows the wait cursor for its lifetime, so every return restores the cursor. Without a
/// QGuiApplication (tests without one) it does nothing.
class WaitCursor final {
  public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

  private:
    bool shown;
};
