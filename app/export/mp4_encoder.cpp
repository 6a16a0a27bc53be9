// The MP4 encoder, built as a library of its own (libspiralux-mp4.so) that
// encodeMp4Film opens at the first MP4 export: the FFmpeg libraries it needs
// are over a hundred shared objects, too many to load at every start.
#include "app/export/mp4_film.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>
#include <memory>

namespace spiralux {

namespace {

// The growing video, with the position the muxer writes at.
struct MemoryFile {
    std::vector<std::uint8_t> bytes;
    // May lie beyond the end after a seek; the next write then fills the gap with zeros.
    std::size_t at = 0;
};

#if LIBAVFORMAT_VERSION_MAJOR >= 61
using PacketBytes = const std::uint8_t*;
#else
using PacketBytes = std::uint8_t*;
#endif

// Overwrites what lies at the position and grows the vector only for the part past its end. With
// 100 bytes held and the position at 90, a write of 20 replaces 10 bytes and leaves 110. The muxer
// relies on this to patch sizes it could not know earlier.
int writeBytes(void* opaque, PacketBytes data, int size) {
    auto* file = static_cast<MemoryFile*>(opaque);
    if (size < 0) return AVERROR(EINVAL);
    const std::size_t end = file->at + static_cast<std::size_t>(size);
    if (end > file->bytes.size()) file->bytes.resize(end);
    std::memcpy(file->bytes.data() + file->at, data, static_cast<std::size_t>(size));
    file->at = end;
    return size;
}

std::int64_t seekBytes(void* opaque, std::int64_t offset, int whence) {
    auto* file = static_cast<MemoryFile*>(opaque);
    const auto size = static_cast<std::int64_t>(file->bytes.size());
    std::int64_t target = 0;
    switch (whence & ~AVSEEK_FORCE) {
        case AVSEEK_SIZE:
            return size;
        case SEEK_SET:
            target = offset;
            break;
        case SEEK_CUR:
            target = static_cast<std::int64_t>(file->at) + offset;
            break;
        case SEEK_END:
            target = size + offset;
            break;
        default:
            return AVERROR(EINVAL);
    }
    if (target < 0) return AVERROR(EINVAL);
    file->at = static_cast<std::size_t>(target);
    return target;
}

// libavformat may have replaced the buffer it was given, so the current one is freed through the
// context; avio_context_free does not free it.
struct IoFree {
    void operator()(AVIOContext* io) const {
        av_freep(&io->buffer);
        avio_context_free(&io);
    }
};
// Leaves the custom pb alone, which stays the property of its own pointer.
struct FormatFree {
    void operator()(AVFormatContext* f) const { avformat_free_context(f); }
};
struct CodecFree {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFree {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFree {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct ScalerFree {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};

// libx264 is preferred because the quality options set later are its own; the fallback may be null
// when no H.264 encoder is built in.
const AVCodec* h264Encoder() {
    if (const AVCodec* x264 = avcodec_find_encoder_by_name("libx264")) return x264;
    return avcodec_find_encoder(AV_CODEC_ID_H264);
}

// Takes every packet the encoder has ready and hands it to the muxer.
bool drain(AVCodecContext* codec, AVFormatContext* format, AVStream* stream, AVPacket* packet) {
    for (;;) {
        const int got = avcodec_receive_packet(codec, packet);
        // Both are normal ends: EAGAIN means the encoder wants another frame first, EOF that it
        // has been emptied after the final flush.
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
        if (got < 0) return false;
        // Every frame lasts one tick of the film's clock; without a duration
        // the muxer's edit list would leave the last frame out.
        if (packet->duration == 0) packet->duration = 1;
        // The encoder counts in frames, but the muxer may have picked a finer clock when it wrote
        // the header. At 40 ms per frame and a stream base of 1/12800, frame 3 moves from 3 to
        // 1536.
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        // The call takes over the packet's data and leaves it blank, so the same packet serves the
        // next round.
        if (av_interleaved_write_frame(format, packet) < 0) return false;
    }
}

// Repeats the last column and row of the picture into the padding of an
// even-sized frame, in each of the three full-size planes.
void fillPadding(AVFrame* frame, std::int32_t width, std::int32_t height) {
    for (int plane = 0; plane < 3; ++plane) {
        std::uint8_t* samples = frame->data[plane];
        const int pitch = frame->linesize[plane];
        if (width < frame->width)
            for (std::int32_t y = 0; y < height; ++y) samples[y * pitch + width] = samples[y * pitch + width - 1];
        if (height < frame->height)
            std::memcpy(samples + height * pitch, samples + (height - 1) * pitch, static_cast<std::size_t>(frame->width));
    }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) bool spiraluxEncodeMp4(const ExportedFilm& film, const ByteSink& sink,
                                                                         const ExportProgress& progress) {
    if (film.frames.empty() || film.width <= 0 || film.height <= 0 || film.frameMilliseconds <= 0 ||
        film.stride < static_cast<std::uint32_t>(film.width))
        return false;
    // The encoder takes frames of at most 16384 pixels a side (after rounding
    // up to even); a larger film is refused here, before the encoder is opened.
    constexpr int largestSide = 16384;
    if (((film.width + 1) & ~1) > largestSide || ((film.height + 1) & ~1) > largestSide) return false;
    const AVCodec* encoder = h264Encoder();
    if (!encoder) return false;
    // The program says in its own words when the video cannot be written
    // (a size the encoder refuses, say); the libraries' own lines stay unsaid.
    av_log_set_level(AV_LOG_QUIET);

    MemoryFile file;
    constexpr int ioBufferSize = 1 << 16;
    auto* ioBuffer = static_cast<unsigned char*>(av_malloc(ioBufferSize));
    if (!ioBuffer) return false;
    std::unique_ptr<AVIOContext, IoFree> io(
        avio_alloc_context(ioBuffer, ioBufferSize, 1, &file, nullptr, writeBytes, seekBytes));
    if (!io) {
        av_free(ioBuffer);
        return false;
    }
    AVFormatContext* made = nullptr;
    if (avformat_alloc_output_context2(&made, nullptr, "mp4", nullptr) < 0 || !made) return false;
    std::unique_ptr<AVFormatContext, FormatFree> format(made);
    format->pb = io.get();
    format->flags |= AVFMT_FLAG_CUSTOM_IO;

    std::unique_ptr<AVCodecContext, CodecFree> codec(avcodec_alloc_context3(encoder));
    if (!codec) return false;
    codec->width = (film.width + 1) & ~1;
    codec->height = (film.height + 1) & ~1;
    // Colour at every pixel: the set's detail is in its hues as much as in its brightness.
    codec->pix_fmt = AV_PIX_FMT_YUV444P;
    codec->time_base = AVRational{film.frameMilliseconds, 1000};
    codec->framerate = AVRational{1000, film.frameMilliseconds};
    codec->colorspace = AVCOL_SPC_SMPTE170M;  // the coefficients the scaler converts with
    codec->color_range = AVCOL_RANGE_MPEG;
    if (format->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (std::strcmp(encoder->name, "libx264") == 0) {
        av_opt_set(codec->priv_data, "preset", "fast", 0);
        av_opt_set_int(codec->priv_data, "crf", std::clamp(film.mp4Quality, bestMp4Quality, worstMp4Quality), 0);
        // One frame in flight: each goes through the encoder as it comes (the
        // threads share the slices of one frame, no look-ahead, no B-frames,
        // one reference), where frame threads and a look-ahead would hold a
        // dozen full-colour frames of some 20 MB each at 1600 x 962.
        av_opt_set(codec->priv_data, "x264-params", "sliced-threads=1:rc-lookahead=0:bframes=0:ref=1", 0);
        codec->thread_count = 4;
    }
    if (avcodec_open2(codec.get(), encoder, nullptr) < 0) return false;

    AVStream* stream = avformat_new_stream(format.get(), nullptr);
    if (!stream || avcodec_parameters_from_context(stream->codecpar, codec.get()) < 0) return false;
    stream->time_base = codec->time_base;
    if (avformat_write_header(format.get(), nullptr) < 0) return false;

    std::unique_ptr<SwsContext, ScalerFree> scaler(sws_getContext(film.width, film.height, AV_PIX_FMT_PAL8, film.width,
                                                                  film.height, AV_PIX_FMT_YUV444P, SWS_POINT, nullptr,
                                                                  nullptr, nullptr));
    std::unique_ptr<AVFrame, FrameFree> frame(av_frame_alloc());
    std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
    if (!scaler || !frame || !packet) return false;
    frame->format = AV_PIX_FMT_YUV444P;
    frame->width = codec->width;
    frame->height = codec->height;
    if (av_frame_get_buffer(frame.get(), 0) < 0) return false;

    // The scaler reads 8-bit indices with a palette of 0xAARRGGBB words.
    std::uint32_t palette[256];
    for (std::size_t i = 0; i < film.colours.size(); ++i)
        palette[i] = 0xFF000000u | (std::uint32_t{film.colours[i].red} << 16) |
                     (std::uint32_t{film.colours[i].green} << 8) | film.colours[i].blue;

    const int total = static_cast<int>(film.frames.size());
    for (int k = 0; k < total; ++k) {
        if (av_frame_make_writable(frame.get()) < 0) return false;
        const IndexedImage picture = film.frame(static_cast<std::size_t>(k));
        // Top row first: start at the last row of the bottom-up bits and step back.
        const std::uint8_t* source[4] = {picture.rowFromTop(0), reinterpret_cast<const std::uint8_t*>(palette), nullptr,
                                         nullptr};
        const int sourcePitch[4] = {-static_cast<int>(film.stride), 0, 0, 0};
        if (sws_scale(scaler.get(), source, sourcePitch, 0, film.height, frame->data, frame->linesize) != film.height)
            return false;
        fillPadding(frame.get(), film.width, film.height);
        frame->pts = k;
        if (avcodec_send_frame(codec.get(), frame.get()) < 0 || !drain(codec.get(), format.get(), stream, packet.get()))
            return false;
        if (progress) progress(k + 1, total);
    }
    if (avcodec_send_frame(codec.get(), nullptr) < 0 || !drain(codec.get(), format.get(), stream, packet.get()))
        return false;
    if (av_write_trailer(format.get()) < 0) return false;
    avio_flush(io.get());
    return !file.bytes.empty() && sink(file.bytes.data(), file.bytes.size());
}

}  // namespace spiralux
