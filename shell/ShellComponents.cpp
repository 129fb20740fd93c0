/*
 * Ties each shell component class to the string by which a scene file asks for it, so that the
 * registry can match the name found there to the class.
 */
#include "shell/ShellComponents.h"

#include "engine/scenefile/ComponentRegistry.h"
#include "shell/ButtonPiece.h"
#include "shell/EnableDisableItems.h"
#include "shell/ExitPopUp.h"
#include "shell/GameManager.h"
#include "shell/LoadingCarBob.h"
#include "shell/LoadingRoadDashes.h"
#include "shell/LoadingScene.h"
#include "shell/MainMenuScript.h"
#include "shell/MinigameSelectionScript.h"
#include "shell/ParentalGate.h"
#include "shell/RateUsScript.h"
#include "shell/ScreenFader.h"
#include "shell/SelectionScript.h"
#include "shell/SettingScript.h"
#include "shell/SoundManager.h"
#include "shell/TitleClipPiece.h"

namespace tidy {

void registerShellComponents(engine::ComponentRegistry& registry) {
    // The string, not the class name, is what scene files hold. A class can be renamed freely
    // while its string stays, but a changed string no longer matches the scenes already written
    // with it. A new shell component needs its header included above and a line in this list.
    registry.add<EnableDisableItems>("EnableDisableItems");
    registry.add<ButtonPiece>("ButtonPiece");
    registry.add<GameManager>("GameManager");
    registry.add<ScreenFader>("ScreenFader");
    registry.add<SoundManager>("SoundManager");
    registry.add<LoadingScene>("LoadingScene");
    registry.add<LoadingRoadDashes>("LoadingRoadDashes");
    registry.add<LoadingCarBob>("LoadingCarBob");
    registry.add<SettingScript>("SettingScript");
    registry.add<RateUsScript>("RateUsScript");
    registry.add<ParentalGate>("ParentalGate");
    registry.add<MainMenuScript>("MainMenuScript");
    registry.add<ExitPopUp>("ExitPopUp");
    registry.add<TitleClipPiece>("TitleClipPiece");
    registry.add<SelectionScript>("SelectionScript");
    registry.add<MinigameSelectionScript>("MinigameSelectionScript");
}

}  // namespace tidy
