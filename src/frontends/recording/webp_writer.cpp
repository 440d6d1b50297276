#include "frontends/recording/webp_writer.hpp"

#include <webp/encode.h>
#include <webp/mux.h>

#include <limits>

#include "frontends/common/atomic_file.hpp"

namespace recording {

namespace {

constexpr std::int64_t millisecond_ns = 1'000'000;

class WebpWriter : public FrameWriter {
public:
    explicit WebpWriter(const WebpSettings& settings) : settings_(settings) {}

    bool open(const std::string& path, std::string& error) {
        if (!file_.open(path, error)) return false;
        if (!WebPConfigInit(&config_) || !WebPPictureInit(&picture_)) {
            file_.discard();
            error = path + ": this libwebp does not match its headers";
            return false;
        }
        config_.lossless = 1;
        config_.method = settings_.method;
        config_.quality = settings_.quality;
        if (!WebPValidateConfig(&config_)) {
            file_.discard();
            error = path + ": bad WebP settings";
            return false;
        }
        return true;
    }
    ~WebpWriter() override {
        if (encoder_) WebPAnimEncoderDelete(encoder_);
        WebPPictureFree(&picture_);
    }

    std::int64_t tick_ns() const override { return millisecond_ns; }
    const std::string& path() const override { return file_.path(); }
    std::string error() const override { return error_; }

    bool start(int width, int height) override {
        WebPAnimEncoderOptions options;
        if (!WebPAnimEncoderOptionsInit(&options)) return fail("this libwebp does not match its headers");
        options.anim_params.loop_count = 0;
        options.anim_params.bgcolor = 0xFF000000;
        options.kmin = settings_.kmin;
        options.kmax = settings_.kmax;
        options.allow_mixed = 0;
        options.minimize_size = 0;
        encoder_ = WebPAnimEncoderNew(width, height, &options);
        picture_.use_argb = 1;
        picture_.width = width;
        picture_.height = height;
        if (!encoder_ || !WebPPictureAlloc(&picture_)) return fail("out of memory");
        return true;
    }

    bool frame(std::shared_ptr<const frontends::Frame>, std::shared_ptr<const frontends::Frame> picture,
               std::int64_t from, std::int64_t to) override {
        const frontends::Frame& now = *picture;
        if (to > std::numeric_limits<int>::max()) return fail("the recording is too long for WebP");
        for (int y = 0; y < now.height; ++y) {
            const std::uint32_t* src = now.rgb.data() + static_cast<std::size_t>(y) * now.width;
            std::uint32_t* dst = picture_.argb + static_cast<std::size_t>(y) * picture_.argb_stride;
            for (int x = 0; x < now.width; ++x) dst[x] = 0xFF000000u | src[x];
        }
        if (!WebPAnimEncoderAdd(encoder_, &picture_, static_cast<int>(from), &config_))
            return fail("could not encode a frame");
        end_ = to;
        return true;
    }

    bool finish() override {
        WebPData data;
        WebPDataInit(&data);
        if (!WebPAnimEncoderAdd(encoder_, nullptr, static_cast<int>(end_), nullptr) ||
            !WebPAnimEncoderAssemble(encoder_, &data)) {
            WebPDataClear(&data);
            return fail("could not assemble the animation");
        }
        const bool wrote = file_.write(data.bytes, data.size);
        WebPDataClear(&data);
        std::string error;
        if (!wrote || !file_.commit(error)) {
            if (error.empty()) error = file_.error();
            if (error_.empty()) error_ = error;
            file_.discard();
            return false;
        }
        return true;
    }

private:
    bool fail(const std::string& reason) {
        if (error_.empty()) error_ = file_.path() + ": " + reason;
        file_.discard();
        return false;
    }

    WebpSettings settings_;
    frontends::AtomicFile file_;
    WebPConfig config_{};
    WebPPicture picture_{};
    WebPAnimEncoder* encoder_ = nullptr;
    std::int64_t end_ = 0;
    std::string error_;
};

}  // namespace

std::unique_ptr<FrameWriter> open_webp_writer(const std::string& path, std::string& error,
                                              const WebpSettings& settings) {
    auto w = std::make_unique<WebpWriter>(settings);
    if (!w->open(path, error)) return nullptr;
    return w;
}

}  // namespace recording
