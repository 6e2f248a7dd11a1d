#pragma once
// A simulated full-screen ad: it loads after the network's delay (or fails to
// fill), and when shown covers everything with a panel that says "廣告" until
// the player closes it. Like a phone's ad screen, it sends the app to the
// background while it is up. One use: after closing, load it again.
#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "platform/core/Handle.h"
#include "platform/services/IAds.h"

namespace nadi {

class Node;
class SimulatedAdNetwork;

class SimulatedInterstitial final : public IInterstitialAd,
                                    public std::enable_shared_from_this<SimulatedInterstitial> {
public:
    enum class State { Idle, Loading, Loaded, Failed, Showing, Closed, Destroyed };
    static constexpr const char* kPanelName = "SimulatedInterstitial";

    SimulatedInterstitial(std::shared_ptr<SimulatedAdNetwork> network, std::string adUnitId);

    void Load(const AdRequest& request) override;
    bool IsLoaded() const override { return state == State::Loaded; }
    void Show() override;
    void Destroy() override;

    // The player's close button.
    void Close();
    // Real time passing; load results are delivered from here.
    void Advance(float realDeltaTime);
    // Real seconds until a load in progress ends; infinity when none is.
    double SecondsUntilLoaded() const {
        return state == State::Loading ? std::max(0.0, double(loadLeft)) : std::numeric_limits<double>::infinity();
    }

    State GetState() const { return state; }
    const std::string& AdUnitId() const { return adUnitId; }
    const AdRequest& LastRequest() const { return lastRequest; }
    Node* Panel() const { return panel.Get(); }

private:
    void BuildPanel();
    void RemovePanel();

    std::shared_ptr<SimulatedAdNetwork> network;
    std::string adUnitId;
    AdRequest lastRequest;
    State state = State::Idle;
    float loadLeft = 0;
    Handle<Node> panel;
};

}  // namespace nadi
