// A companion code plug-in: registers its action at start-up and, when the
// action is played, reads the parameter block, draws the code with zint and
// makes it art, centred on ('xclp', 'yclp'), as the first art of the first
// layer. A code zint refuses (or a type it does not have) makes nothing.
#include <cstring>

#include "code_actions/code_params.h"
#include "code_art.h"
#include "code_suites.h"
#include "codes_core/code_drawing.h"
#include "varda_sdk/basic.h"
#include "varda_sdk/messages.h"

namespace {

namespace codes = varda::codes;

#if VARDA_CODE_QR
constexpr const char* kAction = codes::kQRCodeActionName;
constexpr const char* kLocalizedName = "QR Code";
#else
constexpr const char* kAction = codes::kBarcodeActionName;
constexpr const char* kLocalizedName = "Barcode";
#endif
constexpr ASInt32 kActionNumber = 1;

struct Acquired {
  const char* name;
  ASInt32 version;
  const void** slot;
};

bool Is(const char* a, const char* b) {
  return a != nullptr && std::strcmp(a, b) == 0;
}

// Acquires every suite, or none.
class Suites {
 public:
  explicit Suites(SPBasicSuite* basic) : basic_(basic) {
    const Acquired all[] = {
        {kAIActionManagerSuite, kAIActionManagerSuiteVersion,
         reinterpret_cast<const void**>(&s.actions)},
        {kAIArtSuite, kAIArtSuiteVersion, reinterpret_cast<const void**>(&s.art)},
        {kAILayerSuite, kAILayerSuiteVersion, reinterpret_cast<const void**>(&s.layers)},
        {kAIPathSuite, kAIPathSuiteVersion, reinterpret_cast<const void**>(&s.path)},
        {kAIPathStyleSuite, kAIPathStyleSuiteVersion, reinterpret_cast<const void**>(&s.pathStyle)},
        {kAITextFrameSuite, kAITextFrameSuiteVersion, reinterpret_cast<const void**>(&s.textFrame)},
        {kAIDocumentSuite, kAIDocumentSuiteVersion, reinterpret_cast<const void**>(&s.document)},
        {kAITransformArtSuite, kAITransformArtSuiteVersion,
         reinterpret_cast<const void**>(&s.transform)},
        {kTextRangeSuite, kTextRangeSuiteVersion, reinterpret_cast<const void**>(&s.range)},
        {kCharFeaturesSuite, kCharFeaturesSuiteVersion,
         reinterpret_cast<const void**>(&s.charFeatures)},
        {kParaFeaturesSuite, kParaFeaturesSuiteVersion,
         reinterpret_cast<const void**>(&s.paraFeatures)},
    };
    ok_ = basic_ != nullptr;
    for (const Acquired& a : all) {
      if (!ok_) break;
      if (basic_->AcquireSuite(a.name, a.version, a.slot) != kNoErr || *a.slot == nullptr) {
        ok_ = false;
        break;
      }
      held_[count_++] = a;
    }
  }
  ~Suites() {
    for (size_t i = 0; i < count_; ++i) basic_->ReleaseSuite(held_[i].name, held_[i].version);
  }
  Suites(const Suites&) = delete;
  Suites& operator=(const Suites&) = delete;
  bool ok() const { return ok_; }
  CodeSuites s;

 private:
  SPBasicSuite* basic_;
  Acquired held_[11] = {};
  size_t count_ = 0;
  bool ok_ = false;
};

// The block's entries of the kinds this action reads.
codes::ParamBlock ReadBlock(const AIActionManagerSuite* am, AIActionParamValueRef value) {
  struct Key {
    uint32_t key;
    codes::ParamKind kind;
  };
#if VARDA_CODE_QR
  const Key keys[] = {{codes::kKeyCentreX, codes::ParamKind::Real},
                      {codes::kKeyCentreY, codes::ParamKind::Real},
                      {codes::kKeyEccLevel, codes::ParamKind::Integer},
                      {codes::kKeyVersion, codes::ParamKind::Integer},
                      {codes::kKeyEncodeMode, codes::ParamKind::Integer},
                      {codes::kKeyDivide, codes::ParamKind::Integer},
                      {codes::kKeyCorrection, codes::ParamKind::Real},
                      {codes::kKeyCrun, codes::ParamKind::Integer},
                      {codes::kKeyShowText, codes::ParamKind::Boolean},
                      {codes::kKeySize, codes::ParamKind::Real},
                      {codes::kKeyData, codes::ParamKind::String},
                      {codes::kKeyItem, codes::ParamKind::String}};
#else
  const Key keys[] = {{codes::kKeyCentreX, codes::ParamKind::Real},
                      {codes::kKeyCentreY, codes::ParamKind::Real},
                      {codes::kKeyType, codes::ParamKind::String},
                      {codes::kKeyToji, codes::ParamKind::Integer},
                      {codes::kKeySize, codes::ParamKind::Real},
                      {codes::kKeyTruncHeight, codes::ParamKind::Real},
                      {codes::kKeyData, codes::ParamKind::String},
                      {codes::kKeyItem, codes::ParamKind::String},
                      {codes::kKeyShowText, codes::ParamKind::Boolean},
                      {codes::kKeyCheckDigit, codes::ParamKind::Boolean}};
#endif
  codes::ParamBlock block;
  for (const Key& k : keys) {
    codes::ParamEntry e;
    e.key = k.key;
    e.kind = k.kind;
    bool got = false;
    switch (k.kind) {
      case codes::ParamKind::Integer: {
        ASInt32 v = 0;
        got = am->AIActionGetInteger(value, k.key, &v) == kNoErr;
        e.integer = v;
        break;
      }
      case codes::ParamKind::Real: {
        AIReal v = 0;
        got = am->AIActionGetReal(value, k.key, &v) == kNoErr;
        e.real = v;
        break;
      }
      case codes::ParamKind::Boolean: {
        ASBoolean v = 0;
        got = am->AIActionGetBoolean(value, k.key, &v) == kNoErr;
        e.boolean = v != 0;
        break;
      }
      case codes::ParamKind::String: {
        char text[codes::kCodeDataMax + 1] = {};
        got = am->AIActionGetString(value, k.key, text, sizeof text) == kNoErr;
        e.string = text;
        break;
      }
    }
    if (got) block.push_back(e);
  }
  return block;
}

ASErr Startup(SPMessageData* message) {
  Suites suites(message->basic);
  if (!suites.ok()) return kNoErr;  // a host without actions: nothing to offer
  const AIActionManagerSuite* am = suites.s.actions;
  AIActionParamTypeRef type = nullptr;
  ASErr e = am->AINewActionParamType(&type);
  if (e != kNoErr) return e;
  e = am->RegisterActionEvent(kAction, kLocalizedName, 1, 0, type, message->self, kActionNumber);
  am->AIDeleteActionParamType(type);
  return e;
}

ASErr DoAction(DoActionMessage* message) {
  Suites suites(message->d.basic);
  if (!suites.ok() || message->param == nullptr) return kNoErr;
  const codes::ParamBlock block = ReadBlock(suites.s.actions, message->param);
#if VARDA_CODE_QR
  const codes::QRCodeRequest request = codes::ReadQRCodeBlock(block);
  const codes::CodeResult result = codes::DrawQRCode(request);
#else
  const codes::BarcodeRequest request = codes::ReadBarcodeBlock(block);
  const codes::CodeResult result = codes::DrawBarcode(request);
#endif
  const AIRealPoint centre{static_cast<AIReal>(request.centreX),
                           static_cast<AIReal>(request.centreY)};
  // A refused code makes nothing; the merge sees no new art and keeps its tag.
  if (!result.ok()) return kNoErr;
  MakeCodeArt(suites.s, result.drawing, centre);
  return kNoErr;
}

}  // namespace

extern "C" VARDA_PLUGIN_EXPORT ASErr PluginMain(const char* caller, const char* selector,
                                                void* message) {
  auto* msg = static_cast<SPMessageData*>(message);
  if (msg == nullptr) return kSPBadParameterError;
  if (Is(caller, kSPInterfaceCaller) && Is(selector, kSPInterfaceStartupSelector))
    return Startup(msg);
  if (Is(caller, kActionCaller) && Is(selector, kDoActionSelector))
    return DoAction(static_cast<DoActionMessage*>(message));
  return kNoErr;
}
