// A gated activity, a message and a scene singleton, headless, for three seconds of game time.
//
// Coins fall to the player every half second; each pickup is a Message<int> that the Wallet (a
// scene singleton, reached through Wallet::Instance() from anywhere, no reference wired) listens
// to. The player tries to open the shop every second: the Activity<int> "shop" asks its start
// approvers with the price, and every one of them must agree (the wallet holds enough, the shop
// is not closed for the night). Its listeners hear each start and stop; the activity keeps the
// game time of both.
#include <cstdio>

#include "kestrix/core/activity.h"
#include "kestrix/core/message.h"
#include "kestrix/core/scene_singleton.h"
#include "platform/backend/headless.h"
#include "platform/object/reflect.h"
#include "platform/runtime/time.h"

using namespace platform;

// The player's coins, one per scene.
class Wallet : public Kestrix::SceneSingleton<Wallet> {
public:
    TIDYFOLD_CLASS(Wallet)

    int coins = 0;
    void Pick(int value) { coins += value; }
    bool CanPay(int price) const { return coins >= price; }
};
BOOST_DESCRIBE_STRUCT(Wallet, (Behaviour), (coins))
TIDYFOLD_REFLECT_CLASS(Wallet)

int main() {
    Message<int> coinPicked;
    coinPicked.AddListener({Wallet::Instance(), &Wallet::Pick});  // the wallet made on first use

    Activity<int> shop;  // its parameter: the price of what is bought
    bool closedForTheNight = false;
    shop.SetStartTryer(
        {[](int price) { return Wallet::Instance().CanPay(price); }, [&](int) { return !closedForTheNight; }});
    shop.SetStopTryer({[](int) { return true; }});
    shop.AddStartListener([&] {
        Wallet::Instance().coins -= shop.Parameter();
        std::printf("%.2fs: shop open, paid %d, %d coins left\n", Time::time(), shop.Parameter(), Wallet::Instance().coins);
    });
    shop.AddStopListener([&] { std::printf("%.2fs: shop closed\n", Time::time()); });

    HeadlessBackend backend;
    backend.Run(180, [&](int frame) {
        if (frame % 30 == 29) coinPicked.Send(1);
        if (frame == 150) closedForTheNight = true;
        if (frame % 60 == 29) shop.TryStop();  // false while the shop is not open
        if (frame % 60 == 59) {
            if (!shop.TryStart(3))
                std::printf("%.2fs: shop refused (%d coins%s)\n", Time::time(), Wallet::Instance().coins,
                            closedForTheNight ? ", closed for the night" : "");
        }
    });
    std::printf("last opened at %.2fs, last closed at %.2fs; %d coins in the wallet\n", shop.LastStartTime(),
                shop.LastEndTime(), Wallet::Instance().coins);
    return 0;
}
