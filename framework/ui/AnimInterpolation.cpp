/*
 * Turns elapsed time into an eased value, and a curve parameter into a point in space. Evaluate
 * picks an equation by type; the equation normalises t by d, shapes the result and scales it by
 * the distance from b to to. The out-in shapes are composed by OutIn from an Out and an In
 * equation, and the bounce shapes all rest on OutBounce. Nothing is stored between calls. Only
 * Linear clamps time at both ends, so the other curves can leave the range when t lies outside 0
 * to d.
 */
#include "framework/ui/AnimInterpolation.h"

#include <cmath>

namespace Pellimorne::Framework::UI {

namespace {

constexpr double kPi = 3.14159265358979323846;

float F(double v) {
    return static_cast<float>(v);
}

// The Out half from b to the midpoint, then the In half from there to the end.
template <class Out, class In>
float OutIn(float b, float to, float t, float d, Out out, In in) {
    // With b 10, to 20 and d 2, m is 15. At t 0.5 the Out curve runs from 10 to 15 at time 1 of 2;
    // at t 1.5 the In curve runs from 15 to 20, also at time 1 of 2. Doubling the time lets each
    // half use the full d.
    const float m = b + (to - b) / 2;
    if (t < d / 2) return out(b, m, t * 2, d);
    return in(m, to, t * 2 - d, d);
}

}  // namespace

float AnimInterpolation::Linear(float b, float to, float t, float d) {
    if (d <= 0) return to;
    float u = t / d;
    // Holds the value on an end when time steps past it: t 5 of d 2 gives u 2.5, which becomes 1
    // and so yields to.
    u = u < 0 ? 0 : (u > 1 ? 1 : u);
    return b + (to - b) * u;
}

// While u is below s / (s + 1) the bracket is negative and the value lies behind b. With s
// 1.70158, from 10 to 20 at half time, 0.25 * (1.35079 - 1.70158) * 10 + 10 is about 9.123.
float AnimInterpolation::InBack(float b, float to, float t, float d, float s) {
    if (d <= 0) return to;
    const double c = to - b, u = t / d;
    return F(c * u * u * ((s + 1) * u - s) + b);
}

float AnimInterpolation::OutBack(float b, float to, float t, float d, float s) {
    if (d <= 0) return to;
    // Shifting u to -1..0 mirrors the In form: the factor of c is 0 at -1 and 1 at 0, and passes 1
    // in between before it settles. The cubic, quartic and quintic Out forms use the same shift.
    const double c = to - b, u = t / d - 1.0f;
    return F(c * (u * u * ((s + 1) * u + s) + 1) + b);
}

float AnimInterpolation::InOutBack(float b, float to, float t, float d, float s) {
    if (d <= 0) return to;
    // Each half covers only c / 2, which would halve the overshoot too. Raising s from 1.70158 to
    // 2.5949095 keeps the dip near a tenth of c.
    const double c = to - b, k = static_cast<double>(s) * 1.525;
    double u = t / (d / 2);
    if (u < 1) return F(c / 2 * (u * u * ((k + 1) * u - k)) + b);
    u -= 2;
    return F(c / 2 * (u * u * ((k + 1) * u + k) + 2) + b);
}

float AnimInterpolation::OutInBack(float b, float to, float t, float d, float s) {
    if (d <= 0) return to;
    // OutIn calls its halves with four arguments, so the lambdas carry s along; the plain function
    // pointers used by OutInCubic could not.
    return OutIn(
        b, to, t, d,
        [s](float b1, float e1, float t1, float d1) { return OutBack(b1, e1, t1, d1, s); },
        [s](float b1, float e1, float t1, float d1) { return InBack(b1, e1, t1, d1, s); });
}

float AnimInterpolation::InQuad(float b, float to, float t, float d) {
    if (d <= 0) return to;
    const double c = to - b, u = t / d;
    return F(c * u * u + b);
}

float AnimInterpolation::OutQuad(float b, float to, float t, float d) {
    if (d <= 0) return to;
    const double c = to - b, u = t / d;
    return F(-c * u * (u - 2) + b);
}

float AnimInterpolation::InoutQuad(float b, float to, float t, float d) {
    if (d <= 0) return to;
    const double c = to - b, u = t / (d / 2);
    if (u < 1) return F(c / 2 * u * u + b);
    return F(-c / 2 * ((u - 1) * (u - 3) - 1) + b);
}

float AnimInterpolation::InCubic(float b, float to, float t, float d) {
    if (d <= 0) return to;
    const double c = to - b, u = t / d;
    return F(c * std::pow(u, 3) + b);
}

float AnimInterpolation::OutCubic(float b, float to, float t, float d) {
    if (d <= 0) return to;
    const double c = to - b, u = t / d - 1.0f;
    return F(c * (std::pow(u, 3) + 1) + b);
}

float AnimInterpolation::InoutCubic(float b, float to, float t, float d) {
    if (d <= 0) return to;
    const double c = to - b, u = t / (d / 2);
    if (u < 1) return F(c / 2 * std::pow(u, 3) + b);
    return F(c / 2 * (std::pow(u - 2, 3) + 2) + b);
}

float AnimInterpolation::OutInCubic(float b, float to, float t, float d) {
    if (d <= 0) return to;
    return OutIn(b, to, t, d, &OutCubic, &InCubic);
}

float AnimInterpolation::InQuart(float b, float to, float t, float d) {
    if (d <= 0) return to;
    const double c = to - b, u = t / d;
    return F(c * std::pow(u, 4) + b);
}

float AnimInterpolation::OutQuart(float b, float to, float t, float d) {
    if (d <= 0) return to;
    const double c = to - b, u = t / d - 1.0f;
    // An even power is positive on both sides of 0, so -c supplies the sign: at u -1 the bracket
    // is 0 and gives b, at u 0 it is -1 and gives to.
    return F(-c * (std::pow(u, 4) - 1) + b);
}

float AnimInterpolation::InOutQuart(float b, float to, float t, float d) {
    if (d <= 0) return to;
    const double c = to - b, u = t / (d / 2);
    if (u < 1) return F(c / 2 * std::pow(u, 4) + b);
    return F(-c / 2 * (std::pow(u - 2, 4) - 2) + b);
}

float AnimInterpolation::OutInQuart(float b, float to, float t, float d) {
    if (d <= 0) return to;
    return OutIn(b, to, t, d, &OutQuart, &InQuart);
}

float AnimInterpolation::InQuint(float b, float to, float t, float d) {
    if (d <= 0) return to;
    const double c = to - b, u = t / d;
    return F(c * std::pow(u, 5) + b);
}

float AnimInterpolation::OutQuint(float b, float to, float t, float d) {
    if (d <= 0) return to;
    const double c = to - b, u = t / d - 1.0f;
    return F(c * (std::pow(u, 5) + 1) + b);
}

float AnimInterpolation::InOutQuint(float b, float to, float t, float d) {
    if (d <= 0) return to;
    const double c = to - b, u = t / (d / 2);
    if (u < 1) return F(c / 2 * std::pow(u, 5) + b);
    return F(c / 2 * (std::pow(u - 2, 5) + 2) + b);
}

float AnimInterpolation::OutInQuint(float b, float to, float t, float d) {
    if (d <= 0) return to;
    return OutIn(b, to, t, d, &OutQuint, &InQuint);
}

float AnimInterpolation::InSine(float b, float to, float t, float d) {
    if (d <= 0) return to;
    const double c = to - b, u = t / d;
    return F(c - c * std::cos(u * (kPi / 2)) + b);
}

float AnimInterpolation::OutSine(float b, float to, float t, float d) {
    if (d <= 0) return to;
    const double c = to - b, u = t / d;
    return F(c * std::sin(u * (kPi / 2)) + b);
}

float AnimInterpolation::InOutSine(float b, float to, float t, float d) {
    if (d <= 0) return to;
    const double c = to - b, u = t / d;
    return F(-c / 2 * (std::cos(kPi * u) - 1) + b);
}

float AnimInterpolation::OutInSine(float b, float to, float t, float d) {
    if (d <= 0) return to;
    return OutIn(b, to, t, d, &OutSine, &InSine);
}

// The curve alone ends 0.001c short of the end; the guard at d makes it land like the others.
float AnimInterpolation::InExpo(float b, float to, float t, float d) {
    if (d <= 0 || t >= d) return to;
    // Without this guard time 0 would give b + c * (2^-10 - 0.001), slightly on the wrong side of
    // b.
    if (t == 0) return b;
    const double c = to - b, u = t / d;
    return F(c * std::pow(2.0, 10 * (u - 1)) + b - c * 0.001);
}

float AnimInterpolation::OutExpo(float b, float to, float t, float d) {
    if (d <= 0 || t == d) return to;
    const double c = to - b, u = t / d;
    // The factor 1.001 makes up for the 2^-10 still missing at full time. The product is about
    // 1.00002, so the guard above is what returns the exact end.
    return F(c * 1.001 * (1 - std::pow(2.0, -10 * u)) + b);
}

float AnimInterpolation::InOutExpo(float b, float to, float t, float d) {
    if (d <= 0 || t == d) return to;
    if (t == 0) return b;
    const double c = to - b, u = t / (d / 2);
    // This half closes in on b + c * 0.4995 and the next starts at b + c * 0.50025, so half time
    // from 10 to 20 gives 15.0025, not 15.
    if (u < 1) return F(c / 2 * std::pow(2.0, 10 * (u - 1)) + b - c * 0.0005);
    return F(c / 2 * 1.0005 * (2 - std::pow(2.0, -10 * (u - 1))) + b);
}

float AnimInterpolation::OutInExpo(float b, float to, float t, float d) {
    if (d <= 0) return to;
    return OutIn(b, to, t, d, &OutExpo, &InExpo);
}

float AnimInterpolation::OutBounce(float b, float to, float t, float d) {
    if (d <= 0) return to;
    const double c = to - b;
    double u = t / d;
    double k;
    // Four arcs of one parabola that meet at 1. 7.5625 is 2.75 squared, so the first arc reaches 1
    // at u 1 / 2.75. Each later arc is centred by the subtraction and lifted to a low point of
    // 0.75, 0.9375 or 0.984375. At half time u becomes about -0.04545, giving 0.015625 + 0.75, so
    // 10 to 20 stands at 17.65625.
    if (u < 1 / 2.75) {
        k = 7.5625 * u * u;
    } else if (u < 2 / 2.75) {
        u -= 1.5 / 2.75;
        k = 7.5625 * u * u + 0.75;
    } else if (u < 2.5 / 2.75) {
        u -= 2.25 / 2.75;
        k = 7.5625 * u * u + 0.9375;
    } else {
        u -= 2.625 / 2.75;
        k = 7.5625 * u * u + 0.984375;
    }
    return F(c * k + b);
}

float AnimInterpolation::InBounce(float b, float to, float t, float d) {
    if (d <= 0) return to;
    const float c = to - b;
    // The Out bounce played backwards and taken from the whole distance: from 10 to 20 at half
    // time, 10 - 7.65625 + 10 is 12.34375.
    return c - OutBounce(0, c, d - t, d) + b;
}

float AnimInterpolation::InOutBounce(float b, float to, float t, float d) {
    if (d <= 0) return to;
    const float c = to - b;
    // Each half plays a whole bounce over 0 to c in half the time and is then halved; the second
    // adds c * 0.5 to go on where the first ended.
    if (t < d / 2) return InBounce(0, c, t * 2, d) * 0.5f + b;
    return OutBounce(0, c, t * 2 - d, d) * 0.5f + c * 0.5f + b;
}

float AnimInterpolation::OutInBounce(float b, float to, float t, float d) {
    if (d <= 0) return to;
    return OutIn(b, to, t, d, &OutBounce, &InBounce);
}

float AnimInterpolation::Evaluate(InterpType type, float b, float to, float t, float d) {
    // There is no default label: a value outside the enum reaches the 0 after the switch, and a
    // compiler that checks enum switches can report a type added without a case.
    switch (type) {
        case InterpType::Default:
        case InterpType::Linear:
            return Linear(b, to, t, d);
        case InterpType::InBack:
            return InBack(b, to, t, d);
        case InterpType::OutBack:
            return OutBack(b, to, t, d);
        case InterpType::InOutBack:
            return InOutBack(b, to, t, d);
        case InterpType::OutInBack:
            return OutInBack(b, to, t, d);
        case InterpType::InQuad:
            return InQuad(b, to, t, d);
        case InterpType::OutQuad:
            return OutQuad(b, to, t, d);
        case InterpType::InoutQuad:
            return InoutQuad(b, to, t, d);
        case InterpType::InCubic:
            return InCubic(b, to, t, d);
        case InterpType::OutCubic:
            return OutCubic(b, to, t, d);
        case InterpType::InoutCubic:
            return InoutCubic(b, to, t, d);
        case InterpType::OutInCubic:
            return OutInCubic(b, to, t, d);
        case InterpType::InQuart:
            return InQuart(b, to, t, d);
        case InterpType::OutQuart:
            return OutQuart(b, to, t, d);
        case InterpType::InOutQuart:
            return InOutQuart(b, to, t, d);
        case InterpType::OutInQuart:
            return OutInQuart(b, to, t, d);
        case InterpType::InQuint:
            return InQuint(b, to, t, d);
        case InterpType::OutQuint:
            return OutQuint(b, to, t, d);
        case InterpType::InOutQuint:
            return InOutQuint(b, to, t, d);
        case InterpType::OutInQuint:
            return OutInQuint(b, to, t, d);
        case InterpType::InSine:
            return InSine(b, to, t, d);
        case InterpType::OutSine:
            return OutSine(b, to, t, d);
        case InterpType::InOutSine:
            return InOutSine(b, to, t, d);
        case InterpType::OutInSine:
            return OutInSine(b, to, t, d);
        case InterpType::InExpo:
            return InExpo(b, to, t, d);
        case InterpType::OutExpo:
            return OutExpo(b, to, t, d);
        case InterpType::InOutExpo:
            return InOutExpo(b, to, t, d);
        case InterpType::OutInExpo:
            return OutInExpo(b, to, t, d);
        case InterpType::OutBounce:
            return OutBounce(b, to, t, d);
        case InterpType::InBounce:
            return InBounce(b, to, t, d);
        case InterpType::InOutBounce:
            return InOutBounce(b, to, t, d);
        case InterpType::OutInBounce:
            return OutInBounce(b, to, t, d);
    }
    return 0;
}

Engine::Vector3 AnimInterpolation::Bezier2(Engine::Vector3 start, Engine::Vector3 end, float u,
                                           const std::vector<Engine::Vector3>& controlPoints) {
    if (controlPoints.empty()) return start + (end - start) * u;
    const float v = 1 - u;
    // The three weights add up to 1. At u 0.5 they are 0.25, 0.5 and 0.25, so from (0,0,0) by way
    // of (5,10,0) to (10,0,0) the point is (5,5,0). Control points after the first are ignored.
    return start * (v * v) + controlPoints[0] * (2 * v * u) + end * (u * u);
}

Engine::Vector3 AnimInterpolation::Bezier3(Engine::Vector3 start, Engine::Vector3 end, float u,
                                           const std::vector<Engine::Vector3>& controlPoints) {
    if (controlPoints.size() < 2) return Bezier2(start, end, u, controlPoints);
    const float v = 1 - u;
    return start * (v * v * v) + controlPoints[0] * (3 * v * v * u) +
           controlPoints[1] * (3 * v * u * u) + end * (u * u * u);
}

}  // namespace Pellimorne::Framework::UI
