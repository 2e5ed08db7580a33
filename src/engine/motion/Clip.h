#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/reactive/Event.h"
#include "engine/motion/Track.h"

namespace vallowyn {

// Tracks and calls on one time line, and how far that has been played. A ClipPlayer or an Animator drives it.
//
// The game's progress hangs on calls and on objects being switched, so no frame is so long that it skips one.
class Clip {
public:
    static void Describe(Fields<Clip>& fields);

    const std::string& Name() const { return _name; }
    bool Loops() const { return _loops; }
    bool IsEmpty() const { return _tracks.empty() && _calls.empty() && _seconds == 0; }
    // Until the last key or call, unless the template asks for more.
    float Length() const;
    // Within the present loop.
    float Time() const { return _time; }
    // How many times it has been played through, in fractions. A clip of no length is through at once.
    float NormalizedTime() const;

    // Raised at the end, and at the end of each loop.
    Event<> Ended;

protected:
    // Whether it has begun, and has neither ended nor been halted.
    bool IsRunning() const { return _isRunning; }

    // Shows the pose at `time` straight away. Calls before that time are left out.
    void Begin(GameObject& owner, float time = 0, float blendSeconds = 0);
    void Advance(GameObject& owner, float seconds);
    // Goes through whatever is left of a clip that does not loop.
    void Finish(GameObject& owner);
    void Halt();

    void Remember(GameObject& owner, Track::Memory memory);
    void Restore(GameObject& owner, Track::Memory memory) const;

private:
    struct Call {
        static void Describe(Fields<Call>& fields);

        float At = 0;
        Event<> Do;
    };

    bool PlayUntil(GameObject& owner, float time);
    std::optional<float> NextMoment() const;
    void Pose(GameObject& owner, float time) const;

    std::string _name;
    bool _loops = false;
    float _seconds = 0;
    std::vector<Track> _tracks;
    std::vector<std::shared_ptr<Call>> _calls;

    bool _isRunning = false;
    int _run = 0; // changes whenever a call starts or halts the clip, which tells the stride under way to stop
    int _loopsPlayed = 0;
    float _time = 0;
    float _playedUntil = 0; // the calls and switches up to this time have happened
    float _blendSeconds = 0;
};

} // namespace vallowyn
