/*
 * Turns descriptions of notes and noise bursts into samples, then scales, measures and encodes the
 * result. Notes and noise are computed sample by sample and added to what the buffer already
 * holds, through one function that handles panning, wrapping and the buffer's bounds. Finish is
 * meant to run once all voices are in, since it scales by the loudest sample it finds. The
 * encoders only read the buffer and return the complete file as a string of bytes.
 */
#include "tools/soundgen/Synth.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace SoundGen {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// Phase counts cycles, not radians, and t is the time since the note began, which drives the
// partials that fade. Only Bell uses decayScale, and divides by it, so a bell note needs a decay
// above zero.
float Osc(Wave wave, float phase, float t, float decayScale) {
    const float s = std::sin(kTwoPi * phase);
    switch (wave) {
        case Wave::Sine:
            return s;
        case Wave::Triangle: {
            const float p = phase - std::floor(phase);
            // Runs from 1 at the start of the cycle to -1 at its middle and back. It begins at its
            // top, so the attack ramp is what keeps the onset from clicking.
            return 4 * std::fabs(p - 0.5f) - 1;
        }
        case Wave::SoftSquare:
            // The first odd harmonics only: square-ish without harshness.
            return s + std::sin(kTwoPi * 3 * phase) / 3 + std::sin(kTwoPi * 5 * phase) / 8;
        case Wave::Bell: {
            // Two-operator FM with a fading index: bright strike, pure tail.
            const float index = 2.2f * std::exp(-t / (0.12f * decayScale));
            return std::sin(kTwoPi * phase + index * std::sin(kTwoPi * 3.5f * phase));
        }
        case Wave::Marimba:
            // A woody partial four times up that dies fast.
            return s + 0.35f * std::exp(-t / 0.03f) * std::sin(kTwoPi * 4 * phase);
        case Wave::Pluck:
            return s * 0.7f + 0.3f * std::exp(-t / 0.05f) * std::sin(kTwoPi * 2 * phase);
    }
    return s;
}

// Adds to the sample instead of replacing it, so voices mix in any order. Without wrap, frames
// outside the buffer are dropped, which lets callers run past the end.
void Put(Buffer& b, long frame, float value, float pan, bool wrap) {
    const auto frames = static_cast<long>(b.Frames());
    if (frames == 0) return;
    // The second modulo handles negative frames: with 100 frames, -1 becomes 99.
    if (wrap) frame = ((frame % frames) + frames) % frames;
    if (frame < 0 || frame >= frames) return;
    if (b.channels == 1) {
        b.At(static_cast<size_t>(frame)) += value;
        return;
    }
    // Equal-power panning: the squares of the two gains add up to 1, so loudness holds across the
    // field. Pan 0 gives 0.707 on both sides and -0.3 gives 0.806 and 0.592. Pan must stay within
    // -1..1, or a root turns negative.
    const float left = std::sqrt(0.5f * (1 - pan)), right = std::sqrt(0.5f * (1 + pan));
    b.At(static_cast<size_t>(frame), 0) += value * left;
    b.At(static_cast<size_t>(frame), 1) += value * right;
}

// A linear attack, then an exponential decay counted from the attack's end, then a linear release
// laid over the decay from length on. With the default note the level at 0.2 s is about 0.46, and
// it reaches zero 0.03 s later.
float Envelope(float t, float length, float attack, float decay, float release) {
    float level = attack > 0 && t < attack ? t / attack : 1;
    level *= std::exp(-std::max(0.0f, t - attack) / std::max(decay, 1e-4f));
    if (t > length) level *= std::max(0.0f, 1 - (t - length) / std::max(release, 1e-4f));
    return level;
}

}  // namespace

Buffer::Buffer(float seconds, int channelCount)
    : channels(channelCount),
      samples(static_cast<size_t>(std::lround(seconds * kRate)) * static_cast<size_t>(channelCount),
              0.0f) {}

float Pitch(float semitonesFromA4) {
    return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f);
}

// Renders length plus release. Phase is summed up from the current frequency, not computed as
// frequency times time, because a glide or vibrato would then make the wave jump.
void AddNote(Buffer& buffer, const Note& n, bool wrap) {
    const float total = n.length + n.release;
    const long first = std::lround(n.start * kRate);
    const long count = std::lround(total * kRate);
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        float f = n.freq;
        if (n.freqEnd > 0) {
            // Progress stops at 1 once length is reached, so the release holds the final pitch.
            // Half way from 950 to 320 Hz this gives about 551 Hz, the middle in pitch, not 635.
            const float k = std::min(1.0f, t / std::max(n.length, 1e-4f));
            f = n.freq * std::pow(n.freqEnd / n.freq, k);  // glides evenly in pitch
        }
        if (n.vibrato > 0) f *= std::pow(2.0f, n.vibrato * std::sin(kTwoPi * 5.5f * t) / 12.0f);
        const float v = Osc(n.wave, static_cast<float>(phase), t, n.decay) *
                        Envelope(t, n.length, n.attack, n.decay, n.release) * n.gain;
        Put(buffer, first + i, v, n.pan, wrap);
        phase += f / kRate;
        // Keeping the phase below one cycle preserves its precision when it is cast to float on
        // long notes.
        phase -= std::floor(phase);
    }
}

void AddNoise(Buffer& buffer, const Noise& n, bool wrap) {
    // The shifts below can never leave a zero state, which would give constant output; adding 1
    // keeps seed 0 from starting there.
    uint32_t state = n.seed * 2654435761u + 1;
    const long first = std::lround(n.start * kRate);
    // Four decay times after length the level is down to about 2 percent, so stopping there is
    // barely heard.
    const long count = std::lround((n.length + n.decay * 4) * kRate);
    float low = 0, prev = 0, high = 0, out = 0;
    for (long i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const float white = static_cast<float>(state) / 2147483648.0f - 1;
        // One-pole highpass, then lowpass.
        const float aHigh = std::exp(-kTwoPi * n.lowCut / kRate);
        high = aHigh * (high + white - prev);
        prev = white;
        float top = n.highCut;
        if (n.highCutEnd > 0)
            top = n.highCut + (n.highCutEnd - n.highCut) * std::min(1.0f, t / n.length);
        const float aLow = std::exp(-kTwoPi * top / kRate);
        low = (1 - aLow) * high + aLow * low;
        out = low;
        float level = n.attack > 0 && t < n.attack ? t / n.attack : 1;
        if (t > n.length) level *= std::exp(-(t - n.length) / std::max(n.decay, 1e-4f));
        Put(buffer, first + i, out * level * n.gain, n.pan, wrap);
    }
}

// Scales quiet buffers up as well as loud ones down, and leaves a silent one untouched. The fade
// comes afterwards, so a clip whose loudest sample lies within the faded ends finishes below the
// requested peak.
void Finish(Buffer& buffer, float peak, bool fadeEnds) {
    float max = 0;
    for (float s : buffer.samples) max = std::max(max, std::fabs(s));
    if (max > 0)
        for (float& s : buffer.samples) s *= peak / max;
    if (!fadeEnds) return;
    // The quarter limit keeps the two ramps from overlapping in very short buffers. From 880
    // frames on, the full 220 frames are used.
    const size_t fade = std::min(buffer.Frames() / 4, static_cast<size_t>(kRate / 200));  // 5 ms
    for (size_t i = 0; i < fade; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(fade);
        for (int c = 0; c < buffer.channels; ++c) {
            buffer.At(i, c) *= k;
            buffer.At(buffer.Frames() - 1 - i, c) *= k;
        }
    }
}

// Peak, clipping and edges look at every channel by itself, while offset, rms and high share use
// the average of the channels, where opposite signals cancel out. An empty buffer returns zeros,
// which avoids dividing by no frames.
Stats Measure(const Buffer& b) {
    Stats s;
    if (b.samples.empty()) return s;
    double sum = 0, sq = 0, highSq = 0;
    // The first difference of the signal carries its high frequencies; a one-pole split at 6 kHz.
    const float a = std::exp(-kTwoPi * 6000.0f / kRate);
    float lowState = 0;
    // 11 frames, a quarter of a millisecond.
    const size_t edge = static_cast<size_t>(kRate / 4000);
    for (size_t f = 0; f < b.Frames(); ++f) {
        float mono = 0;
        for (int c = 0; c < b.channels; ++c) {
            const float v = b.At(f, c);
            mono += v / static_cast<float>(b.channels);
            s.peak = std::max(s.peak, std::fabs(v));
            if (std::fabs(v) >= 0.999f) ++s.clipped;
            if (f < edge) s.edgeStart = std::max(s.edgeStart, std::fabs(v));
            if (f + edge >= b.Frames()) s.edgeEnd = std::max(s.edgeEnd, std::fabs(v));
        }
        sum += mono;
        sq += static_cast<double>(mono) * mono;
        lowState = (1 - a) * mono + a * lowState;
        const float highPart = mono - lowState;
        highSq += static_cast<double>(highPart) * highPart;
    }
    const double n = static_cast<double>(b.Frames());
    s.dcOffset = static_cast<float>(sum / n);
    s.rms = static_cast<float>(std::sqrt(sq / n));
    s.highShare = sq > 0 ? static_cast<float>(highSq / sq) : 0;
    return s;
}

// A 44-byte header and then the samples. Numbers are written byte by byte, lowest first, so the
// result does not depend on the machine's byte order.
std::string EncodeWav(const Buffer& b) {
    const auto frames = static_cast<uint32_t>(b.Frames());
    const auto channels = static_cast<uint16_t>(b.channels);
    const uint32_t dataBytes = frames * channels * 2;
    std::string w;
    w.reserve(44 + dataBytes);
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) w.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](uint16_t v) {
        w.push_back(static_cast<char>(v & 0xFF));
        w.push_back(static_cast<char>(v >> 8));
    };
    w += "RIFF";
    // This size leaves out the first 8 bytes of the file: 44 - 8 = 36.
    u32(36 + dataBytes);
    w += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(channels);
    u32(kRate);
    u32(kRate * channels * 2);
    u16(static_cast<uint16_t>(channels * 2));
    u16(16);
    w += "data";
    u32(dataBytes);
    for (float s : b.samples) {
        // Without the clamp, a sample of 1.2 would become 39320 and wrap round to -26216 in 16
        // bits, a loud crack.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        u16(static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return w;
}

std::string EncodeOgg(const Buffer& b, float quality) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, b.channels, kRate, quality) != 0) {
        vorbis_info_clear(&vi);
        return {};
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "soundgen");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);  // a fixed serial keeps the output reproducible
    std::string out;
    auto writePage = [&](const ogg_page& page) {
        out.append(reinterpret_cast<const char*>(page.header),
                   static_cast<size_t>(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
    };
    ogg_packet header, comments, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &code);
    // Vorbis needs its audio to start on a fresh page, so the three headers are flushed out first,
    // even from a page that is not full.
    ogg_page page;
    while (ogg_stream_flush(&os, &page) != 0) writePage(page);

    const size_t frames = b.Frames();
    const size_t chunk = 4096;
    // Feeds up to 4096 frames a turn and drains the encoder after each. The turn with nothing left
    // marks the end, drains once more and leaves the loop; an empty buffer goes straight there.
    for (size_t pos = 0;;) {
        const size_t n = std::min(chunk, frames - pos);
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);  // the end: what is buffered comes out below
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < b.channels; ++c) buffer[c][i] = b.At(pos + i, c);
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            pos += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet) != 0) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page) != 0) writePage(page);
            }
        }
        if (n == 0) break;
    }
    while (ogg_stream_flush(&os, &page) != 0) writePage(page);
    // The block and the encoder state go before the info they were set up with, which libvorbis
    // wants cleared last. Pages and packets point into library storage and are not freed here.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

}  // namespace SoundGen
