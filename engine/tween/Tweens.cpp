/*
 * Builds the tweens, keeps the running ones in one list per engine context, and steps that list
 * once a frame. A factory wraps a property in a getter and a setter, and Make turns the pair into
 * a tween, ties it to its target and registers it. The first registration hooks Update into the
 * frame loop; Update advances the live tweens and then drops the dead ones and those taken over by
 * a sequence. Kill, Complete and IsTweening search the same list by target or id. Since tween
 * callbacks may call back into these functions, the loops that run callbacks are written to stand
 * the list growing under them.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <exception>
#include <random>
#include <vector>

#include "engine/Debug.h"
#include "engine/EngineContextState.h"
#include "engine/Player.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "engine/world/SpriteRenderer.h"

namespace Engine {

// Shared by all the functions here through M(). The list holds shared pointers, so a tween lives
// on while it is listed even if the caller drops its handle.
struct TweenState {
    std::vector<TweenPtr> tweens;
    float timeScale = 1;
    // Zero means the frame hook has not been added yet.
    int hook = 0;
    uint32_t shakeSeed = 1;
};
ENGINE_CONTEXT_STATE(TweenState);

namespace {
TweenState& M() {
    return *Context().tweens;
}

// V has to be named by the caller and T follows from the target. With a null target the tween gets
// none, so it can be found only by id or by KillAll.
template <class V, class T>
TweenPtr Make(T* target, std::function<V()> get, std::function<void(V)> set, V end,
              float duration) {
    TweenPtr t = ValueTween<V>::Create(std::move(get), std::move(set), end, duration);
    if (target) t->SetTarget(target);
    Tweens::Register(t);
    return t;
}

// The rotation shake: a run of swings about the start rotation, back to it at the end.
class ShakeTween : public Tween {
public:
    // The constructor is private, so the object is made with new and not with make_shared. Nothing
    // is read from the transform here; the start angles are taken in Startup. The caller must
    // register the result.
    static TweenPtr Create(Transform* t, float duration, Vector3 strength, int vibrato,
                           float randomness, bool fadeOut, uint32_t seed) {
        auto s = std::shared_ptr<ShakeTween>(new ShakeTween());
        s->m_transform = t;
        s->m_duration = duration;
        s->m_strength = strength;
        s->m_vibrato = vibrato;
        // Above 180 the jitter factor in Startup could go negative and flip a swing to the wrong
        // side.
        s->m_randomness = std::clamp(randomness, 0.0f, 180.0f);
        s->m_fadeOut = fadeOut;
        s->m_seed = seed;
        s->SetTarget(t);
        s->SetEase(Ease::Linear);
        return s;
    }

protected:
    // Lays out the whole shake in advance as offsets from the current angles: zero, then swings to
    // alternating sides, then zero. Returns false if the transform is gone.
    bool Startup() override {
        Transform* t = m_transform.Get();
        if (!t) return false;
        m_start = t->LocalEulerAngles();
        // At least two, so that a very short shake still has one swing between its two zero
        // points: 10 a second for 0.05 s would otherwise give none.
        int swings = std::max(2, static_cast<int>(m_vibrato * m_duration));
        // The same seed gives the same shake, as the offsets depend on nothing else random.
        std::minstd_rand rng(m_seed);
        std::uniform_real_distribution<float> unit(0, 1);
        m_points.assign(1, Vector3{});
        for (int i = 0; i < swings - 1; ++i) {
            // With 10 swings the fade runs from 0.9 for the first offset down to 0.1 for the ninth
            // and last, and the closing zero point goes on from there.
            float fade =
                m_fadeOut ? static_cast<float>(swings - 1 - i) / static_cast<float>(swings) : 1.0f;
            float sign = i % 2 == 0 ? 1.0f : -1.0f;
            auto swing = [&](float strength) {
                // Randomness only makes a swing smaller. At 90 the factor lies between 0.5 and 1,
                // so a strength of 20 with fade 0.9 gives a first swing of 9 to 18 degrees.
                float jitter = 1 - unit(rng) * m_randomness / 180.0f;
                return strength * fade * sign * jitter;
            };
            // A braced list is evaluated from left to right, so the axes draw their random numbers
            // in a fixed order.
            m_points.push_back({swing(m_strength.x), swing(m_strength.y), swing(m_strength.z)});
        }
        m_points.push_back(Vector3{});
        return true;
    }
    // Finds the pair of points around the position and blends between them. With 11 points, a
    // quarter of the duration gives x = 2.5, half way from point 2 to point 3.
    void ApplyLoop(float position, int, bool) override {
        Transform* t = m_transform.Get();
        // The size check also keeps the subtraction of 2 below from wrapping round on an unsigned
        // size.
        if (!t || m_points.size() < 2) return;
        // A shake without duration goes straight to its last point, which is the start rotation.
        float f = m_duration > 0 ? std::clamp(position / m_duration, 0.0f, 1.0f) : 1.0f;
        float x = f * static_cast<float>(m_points.size() - 1);
        // At the very end x is the last index, which has no next point. Capping k uses the last
        // pair with a blend of 1: for 11 points, x = 10 and k = 9.
        size_t k = std::min(static_cast<size_t>(x), m_points.size() - 2);
        Vector3 offset = LerpValue(m_points[k], m_points[k + 1], x - static_cast<float>(k));
        // Set from the stored start and not added to the current angles, so errors don't build up,
        // but other changes to this rotation during the shake are overwritten.
        t->SetLocalEulerAngles(m_start + offset);
    }
    float LoopDuration() const override { return m_duration; }

private:
    ShakeTween() = default;
    Ref<Transform> m_transform;
    float m_duration = 0;
    Vector3 m_strength;
    int m_vibrato = 10;
    float m_randomness = 90;
    bool m_fadeOut = true;
    uint32_t m_seed = 1;
    Vector3 m_start;
    std::vector<Vector3> m_points;
};

// Collects first and kills afterwards, because completing a tween runs callbacks that may register
// new ones, and growing the list would break the loop over it. Tweens inside a sequence are
// skipped, as they belong to it. Killed tweens stay listed until the next Update, which is why the
// searches test IsActive.
template <class Match>
int KillWhere(Match match, bool complete) {
    std::vector<TweenPtr> found;
    for (const TweenPtr& t : M().tweens)
        if (t->IsActive() && !t->IsInSequence() && match(*t)) found.push_back(t);
    for (const TweenPtr& t : found) t->Kill(complete);
    return static_cast<int>(found.size());
}

// Collects first for the same reason as KillWhere.
template <class Match>
int CompleteWhere(Match match) {
    std::vector<TweenPtr> found;
    for (const TweenPtr& t : M().tweens)
        if (t->IsActive() && !t->IsInSequence() && match(*t)) found.push_back(t);
    for (const TweenPtr& t : found) t->Complete();
    return static_cast<int>(found.size());
}

// Also leaves out tweens that have finished but are still alive, which ActiveCount does count.
template <class Match>
bool AnyWhere(Match match) {
    for (const TweenPtr& t : M().tweens)
        if (t->IsActive() && !t->IsInSequence() && !t->IsComplete() && match(*t)) return true;
    return false;
}

}  // namespace

float Tweens::TimeScale() {
    return M().timeScale;
}

void Tweens::SetTimeScale(float scale) {
    // Negative values become 0, which holds the tweens still; so does NaN, as it fails the
    // comparison.
    M().timeScale = scale > 0 ? scale : 0;
}

// Adds the frame hook along with the first tween, so a context that never tweens has no hook from
// here. A tween must be registered once only: a second entry would be stepped twice a frame.
void Tweens::Register(const TweenPtr& tween) {
    TweenState& m = M();
    if (m.hook == 0)
        m.hook = Player::AddHook(FramePhase::Tweens,
                                 [] { Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
    m.tweens.push_back(tween);
}

void Tweens::Update(float scaled, float unscaled) {
    TweenState& m = M();
    // Tweens made by callbacks during this pass take their first step next frame.
    const size_t n = m.tweens.size();
    // Goes by index, because a callback may add tweens and make the vector move its storage; an
    // iterator or reference into it would then dangle.
    for (size_t i = 0; i < n; ++i) {
        // The copy keeps the tween alive while its own callbacks run.
        TweenPtr t = m.tweens[i];
        // A part of a sequence is advanced by that sequence, so stepping it here too would run it
        // at the wrong time.
        if (!t->IsActive() || t->IsInSequence()) continue;
        // The tween time scale applies to real-time tweens as well: at scale 2, a 0.1 s frame
        // advances both kinds by 0.2 s, given a normal game time scale.
        float dt = (t->IsIndependentUpdate() ? unscaled : scaled) * m.timeScale;
        try {
            t->Advance(dt);
        } catch (const std::exception& e) {
            // One failing callback costs only its own tween; the loop goes on with the rest.
            Debug::LogError(std::string("A tween callback failed and the tween was stopped: ") +
                            e.what());
            t->Die(false);
        }
    }
    // Done after the loop, so that the indexes used there stay valid.
    std::erase_if(m.tweens, [](const TweenPtr& t) { return !t->IsActive() || t->IsInSequence(); });
}

// Filters instead of taking the list's size, as killed tweens and sequence parts can remain listed
// until the next Update.
int Tweens::ActiveCount() {
    int n = 0;
    for (const TweenPtr& t : M().tweens)
        if (t->IsActive() && !t->IsInSequence()) ++n;
    return n;
}

// Object is spelled out because a bare nullptr gives the template no type to work out. With no
// target, the tween is not tied to the life of anything the functions capture; the caller must
// kill it in time.
TweenPtr Tweens::To(std::function<float()> get, std::function<void(float)> set, float end,
                    float d) {
    return Make<float, Object>(nullptr, std::move(get), std::move(set), end, d);
}
TweenPtr Tweens::ToInt(std::function<int()> get, std::function<void(int)> set, int end, float d) {
    return Make<int, Object>(nullptr, std::move(get), std::move(set), end, d);
}
TweenPtr Tweens::To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end,
                    float d) {
    return Make<Vector2, Object>(nullptr, std::move(get), std::move(set), end, d);
}
TweenPtr Tweens::To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end,
                    float d) {
    return Make<Vector3, Object>(nullptr, std::move(get), std::move(set), end, d);
}

TweenPtr Tweens::Float(float from, float to, float duration, std::function<void(float)> onValue) {
    // Getter and setter outlive this call and need the same number, so they share it on the heap.
    // The getter gives the start value and the setter keeps it current.
    auto value = std::make_shared<float>(from);
    return To([value] { return *value; },
              [value, onValue = std::move(onValue)](float v) {
                  *value = v;
                  if (onValue) onValue(v);
              },
              to, duration);
}

// An empty sequence with one interval, whose completion is the callback. Even in real time the
// tween time scale still counts: at scale 2 a 1 s delay takes 0.5 s.
TweenPtr Tweens::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    return NewSequence()
        ->AppendInterval(delay)
        ->SetUpdate(ignoreTimeScale)
        ->OnComplete(std::move(callback));
}

SequencePtr Tweens::NewSequence() {
    return Sequence::Create();
}

// The pattern for the component tweens below: the functions capture a Ref by value and use it
// without testing it. They count on the tween stopping once its target is destroyed, so the
// component must also be passed to Make as the target.
TweenPtr Tweens::Move(Transform* t, Vector3 to, float d) {
    Ref<Transform> r(t);
    return Make<Vector3>(t, std::function<Vector3()>([r] { return r->Position(); }),
                         std::function<void(Vector3)>([r](Vector3 v) { r->SetPosition(v); }), to,
                         d);
}

TweenPtr Tweens::MoveX(Transform* t, float to, float d) {
    Ref<Transform> r(t);
    return Make<float>(t, std::function<float()>([r] { return r->Position().x; }),
                       std::function<void(float)>([r](float v) {
                           // Reads the position anew at each step and changes only x, so a MoveY
                           // can run on the same transform at the same time. Move writes all three
                           // axes and would fight with either.
                           Vector3 p = r->Position();
                           r->SetPosition({v, p.y, p.z});
                       }),
                       to, d);
}

TweenPtr Tweens::MoveY(Transform* t, float to, float d) {
    Ref<Transform> r(t);
    return Make<float>(t, std::function<float()>([r] { return r->Position().y; }),
                       std::function<void(float)>([r](float v) {
                           Vector3 p = r->Position();
                           r->SetPosition({p.x, v, p.z});
                       }),
                       to, d);
}

TweenPtr Tweens::LocalMove(Transform* t, Vector3 to, float d) {
    Ref<Transform> r(t);
    return Make<Vector3>(t, std::function<Vector3()>([r] { return r->LocalPosition(); }),
                         std::function<void(Vector3)>([r](Vector3 v) { r->SetLocalPosition(v); }),
                         to, d);
}

TweenPtr Tweens::LocalMoveX(Transform* t, float to, float d) {
    Ref<Transform> r(t);
    return Make<float>(t, std::function<float()>([r] { return r->LocalPosition().x; }),
                       std::function<void(float)>([r](float v) {
                           // Keeps the current y and z, as in MoveX, but relative to the parent.
                           Vector3 p = r->LocalPosition();
                           r->SetLocalPosition({v, p.y, p.z});
                       }),
                       to, d);
}

TweenPtr Tweens::LocalMoveY(Transform* t, float to, float d) {
    Ref<Transform> r(t);
    return Make<float>(t, std::function<float()>([r] { return r->LocalPosition().y; }),
                       std::function<void(float)>([r](float v) {
                           Vector3 p = r->LocalPosition();
                           r->SetLocalPosition({p.x, v, p.z});
                       }),
                       to, d);
}

TweenPtr Tweens::Scale(Transform* t, Vector3 to, float d) {
    Ref<Transform> r(t);
    return Make<Vector3>(t, std::function<Vector3()>([r] { return r->LocalScale(); }),
                         std::function<void(Vector3)>([r](Vector3 v) { r->SetLocalScale(v); }), to,
                         d);
}

// Sets z as well: a scale of 2 ends at (2, 2, 2).
TweenPtr Tweens::Scale(Transform* t, float to, float d) {
    return Scale(t, Vector3{to, to, to}, d);
}

// The angles are blended as three plain numbers, so the shorter way round is not chosen: from 350
// to 10 the object turns back through 180. Give 370 to go on forward by 20 degrees.
TweenPtr Tweens::Rotate(Transform* t, Vector3 to, float d) {
    Ref<Transform> r(t);
    return Make<Vector3>(t, std::function<Vector3()>([r] { return r->EulerAngles(); }),
                         std::function<void(Vector3)>(
                             [r](Vector3 v) { r->SetRotation(Quaternion::Euler(v.x, v.y, v.z)); }),
                         to, d);
}

TweenPtr Tweens::LocalRotate(Transform* t, Vector3 to, float d) {
    Ref<Transform> r(t);
    return Make<Vector3>(
        t, std::function<Vector3()>([r] { return r->LocalEulerAngles(); }),
        std::function<void(Vector3)>([r](Vector3 v) { r->SetLocalEulerAngles(v); }), to, d);
}

TweenPtr Tweens::ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato,
                               float randomness, bool fadeOut) {
    // Each shake takes the next seed, so shakes differ from one another, yet the same order of
    // calls gives the same swings again.
    TweenPtr s =
        ShakeTween::Create(t, duration, strength, vibrato, randomness, fadeOut, M().shakeSeed++);
    Register(s);
    return s;
}

TweenPtr Tweens::ShakeRotation(Transform* t, float duration, float strength, int vibrato,
                               float randomness, bool fadeOut) {
    // Zero strength on x and y makes their offsets zero, so only z swings.
    return ShakeRotation(t, duration, Vector3{0, 0, strength}, vibrato, randomness, fadeOut);
}

TweenPtr Tweens::AnchorPos(RectTransform* rt, Vector2 to, float d) {
    Ref<RectTransform> r(rt);
    return Make<Vector2>(
        rt, std::function<Vector2()>([r] { return r->AnchoredPosition(); }),
        std::function<void(Vector2)>([r](Vector2 v) { r->SetAnchoredPosition(v); }), to, d);
}

TweenPtr Tweens::AnchorPosX(RectTransform* rt, float to, float d) {
    Ref<RectTransform> r(rt);
    return Make<float>(rt, std::function<float()>([r] { return r->AnchoredPosition().x; }),
                       std::function<void(float)>([r](float v) {
                           // Takes y from the current position, so AnchorPosX and AnchorPosY can
                           // run side by side.
                           r->SetAnchoredPosition({v, r->AnchoredPosition().y});
                       }),
                       to, d);
}

TweenPtr Tweens::AnchorPosY(RectTransform* rt, float to, float d) {
    Ref<RectTransform> r(rt);
    return Make<float>(rt, std::function<float()>([r] { return r->AnchoredPosition().y; }),
                       std::function<void(float)>([r](float v) {
                           r->SetAnchoredPosition({r->AnchoredPosition().x, v});
                       }),
                       to, d);
}

TweenPtr Tweens::SizeDelta(RectTransform* rt, Vector2 to, float d) {
    Ref<RectTransform> r(rt);
    return Make<Vector2>(rt, std::function<Vector2()>([r] { return r->SizeDelta(); }),
                         std::function<void(Vector2)>([r](Vector2 v) { r->SetSizeDelta(v); }), to,
                         d);
}

TweenPtr Tweens::Fade(Graphic* g, float alpha, float d) {
    Ref<Graphic> r(g);
    return Make<float>(g, std::function<float()>([r] { return r->Alpha(); }),
                       std::function<void(float)>([r](float a) { r->SetAlpha(a); }), alpha, d);
}

// Blends alpha along with the colour, so a Fade on the same graphic at the same time would set the
// same alpha; whichever is stepped later in the frame wins.
TweenPtr Tweens::ColorTo(Graphic* g, Color to, float d) {
    Ref<Graphic> r(g);
    return Make<Color>(g, std::function<Color()>([r] { return r->GetColor(); }),
                       std::function<void(Color)>([r](Color c) { r->SetColor(c); }), to, d);
}

TweenPtr Tweens::Fade(CanvasGroup* group, float alpha, float d) {
    Ref<CanvasGroup> r(group);
    return Make<float>(group, std::function<float()>([r] { return r->Alpha(); }),
                       std::function<void(float)>([r](float a) { r->SetAlpha(a); }), alpha, d);
}

TweenPtr Tweens::Fade(SpriteRenderer* s, float alpha, float d) {
    Ref<SpriteRenderer> r(s);
    return Make<float>(s, std::function<float()>([r] { return r->GetColor().a; }),
                       std::function<void(float)>([r](float a) {
                           // Starts from the present colour at each step, so changes made to red,
                           // green and blue during the fade are kept.
                           Color c = r->GetColor();
                           c.a = a;
                           r->SetColor(c);
                       }),
                       alpha, d);
}

TweenPtr Tweens::ColorTo(SpriteRenderer* s, Color to, float d) {
    Ref<SpriteRenderer> r(s);
    return Make<Color>(s, std::function<Color()>([r] { return r->GetColor(); }),
                       std::function<void(Color)>([r](Color c) { r->SetColor(c); }), to, d);
}

// Tweens a count of visible characters from 0 to the full length and sets the matching prefix of
// the text at each step.
TweenPtr Tweens::TypeText(Text* text, std::string to, float d, bool richText) {
    Ref<Text> r(text);
    // Tags are stripped so that they take up no typing time. This must come before the text is
    // moved into the setter below.
    size_t total = Utf8::Length(richText ? Text::StripRichText(to) : to);
    auto shown = std::make_shared<float>(0.0f);
    return Make<float>(
               text, std::function<float()>([shown] { return *shown = 0; }),
               std::function<void(float)>([r, shown, to = std::move(to), richText](float n) {
                   *shown = n;
                   // The cast cuts off fractions, so a count that should be 3 but arrives as
                   // 2.99999 would show a character too few without the small addition.
                   size_t count = static_cast<size_t>(n + 0.0001f);
                   // The plain branch turns the character count into a byte offset, since substr
                   // counts bytes and one UTF-8 character can take several. The rich branch has to
                   // keep tags whole.
                   r->SetText(richText ? Text::RichTextPrefix(to, count)
                                       : to.substr(0, Utf8::OffsetOf(to, count)));
               }),
               static_cast<float>(total), d)
        ->SetEase(Ease::Linear);
}

// Matches the exact component the tween was made for: killing by a Transform stops its moves but
// not a Fade on the CanvasGroup of the same object. Null matches nothing, not the tweens without a
// target.
int Tweens::Kill(const Object* target, bool complete) {
    if (target == nullptr) return 0;
    return KillWhere([target](const Tween& t) { return t.HasTarget() && t.Target() == target; },
                     complete);
}
int Tweens::Kill(int id, bool complete) {
    return KillWhere([id](const Tween& t) { return t.HasId(id); }, complete);
}
// Capturing the id by reference is enough, as the search ends before this call returns.
int Tweens::Kill(const std::string& id, bool complete) {
    return KillWhere([&id](const Tween& t) { return t.HasId(id); }, complete);
}
// The count leaves out sequence parts; a sequence counts as one.
int Tweens::KillAll(bool complete) {
    return KillWhere([](const Tween&) { return true; }, complete);
}
int Tweens::Complete(const Object* target) {
    if (target == nullptr) return 0;
    return CompleteWhere(
        [target](const Tween& t) { return t.HasTarget() && t.Target() == target; });
}
int Tweens::Complete(int id) {
    return CompleteWhere([id](const Tween& t) { return t.HasId(id); });
}
// False as soon as the tween is killed or complete, without waiting for the next frame to clear
// the list.
bool Tweens::IsTweening(const Object* target) {
    return target &&
           AnyWhere([target](const Tween& t) { return t.HasTarget() && t.Target() == target; });
}
bool Tweens::IsTweening(int id) {
    return AnyWhere([id](const Tween& t) { return t.HasId(id); });
}
bool Tweens::IsTweening(const std::string& id) {
    return AnyWhere([&id](const Tween& t) { return t.HasId(id); });
}

}  // namespace Engine
