// The program's real services: the cards they see mounted are remembered.

#include "app/desktop_services.h"

#include <gmock/gmock.h>

#include "headless/settings_store.h"
#include "tests/support/fakes.h"

namespace {

// The order matters: the card is added after the services exist, looked up while mounted, then
// removed before the registry is asked. The lowercase name must match too, and a card that was
// never added must stay unknown.
TEST(DesktopServicesTest, ACardSeenMountedStaysKnownOnceItIsTakenOut) {
    TestDevice device;
    DesktopServices desktop(*device.files, device.registry->DatabasePath());
    Services& services = desktop.Get();
    device.AddCard(u"Storage Card");
    EXPECT_TRUE(services.files.Exists(u"\\Storage Card"));
    device.RemoveCard(u"Storage Card");
    EXPECT_FALSE(services.files.Exists(u"\\Storage Card"));
    EXPECT_TRUE(IsKnownCard(services.registry, u"storage card"));
    EXPECT_FALSE(IsKnownCard(services.registry, u"Old Music"));
}

}  // namespace
