/*
 * Ties each story component's class to the name under which scene files refer to it. The names are
 * plain strings that the compiler cannot check against those files, so a renamed class must keep
 * its string or the scenes must change too.
 */
#include "story/StoryComponents.h"

#include "engine/scenefile/ComponentRegistry.h"
#include "story/DressUpScript.h"
#include "story/HotelExteriorScript.h"
#include "story/HotelLobbyScript.h"
#include "story/HotelRoomCleaningScript.h"
#include "story/PaymentScript.h"
#include "story/PlaySoundScript.h"
#include "story/ShoppingScript.h"

namespace tidy {

void registerStoryComponents(engine::ComponentRegistry& registry) {
    registry.add<DressUpScript>("DressUpScript");
    registry.add<HotelExteriorScript>("HotelExteriorScript");
    registry.add<HotelLobbyScript>("HotelLobbyScript");
    registry.add<HotelRoomCleaningScript>("HotelRoomCleaningScript");
    registry.add<PaymentScript>("PaymentScript");
    registry.add<PlaySoundScript>("PlaySoundScript");
    registry.add<ShoppingScript>("ShoppingScript");
}

}  // namespace tidy
