#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "story/StoryController.h"

namespace engine {
template <class T>
class FieldTable;
}  // namespace engine

namespace tidy {

// The hotel lobby: the girl walks up to the reception, the child pays with
// play coins dropped on the pay tray (each one lights up a coin on the
// table), the tray shrinks away and the room key is handed over into the
// girl's hand. The wallet is not touched.
class HotelLobbyScript : public StoryController {
public:
    static void declareFields(engine::FieldTable<HotelLobbyScript>& t);

    std::vector<engine::Handle<engine::Object>> coins;
    std::vector<engine::Handle<engine::Object>> coinsOnTable;
    engine::Handle<engine::Object> coinArea;
    std::vector<engine::Handle<engine::Object>> keys;
    engine::Handle<engine::Object> hand;
    // The open palm the girl holds out for the key, drawn over her hand.
    engine::Handle<engine::Object> handOpen;
    engine::Handle<engine::Object> coin_indi;
    engine::Handle<engine::Object> key_indi;
    engine::Handle<engine::Object> coinIndicator;
    engine::Handle<engine::Object> keyIndicator;
    bool putCoins = true;
    bool takeKeys = false;

    void TakeCoins();

protected:
    void start() override;
    void startTask() override;
    void pick() override;
    bool tryPlace(engine::Object& held) override;
    void released(engine::Object& held) override;
    // The key hand-over vibrates instead of an end fanfare.
    bool celebratesAtEnd() const override { return false; }

private:
    bool isCoin(const engine::Object& o) const;
    bool isKey(const engine::Object& o) const;
    void coinLanded(engine::Object& coin);
    void keyLanded(engine::Object& key);
};

}  // namespace tidy
