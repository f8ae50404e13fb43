# Writes the SDK settings asset: which analytics services run and their ids. The analytics app
# key is stored as the game stores it: AES-128-CBC under the analytics key pair of the client
# secrets (each key text Base64-encoded, cut to 16 characters and upper-cased), then Base64.
#   python3 tools/sdkconfig/make_sdk_config.py content
import base64, json, os, sys
from cryptography.hazmat.primitives import padding
from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes

APP_KEY = "blkr-analytics-dev-0001"

def key_bytes(text):
    return base64.b64encode(text.encode()).decode()[:16].upper().encode()

def aes_text(value, key, vector):
    padder = padding.PKCS7(128).padder()
    data = padder.update(value.encode()) + padder.finalize()
    enc = Cipher(algorithms.AES(key_bytes(key)), modes.CBC(key_bytes(vector))).encryptor()
    return base64.b64encode(enc.update(data) + enc.finalize()).decode()

content = sys.argv[1]
with open(os.path.join(content, "Assets/Resources/Config/ClientSecrets.asset")) as f:
    secrets = json.load(f)
app_key = aes_text(APP_KEY, secrets["analyticsAesKey"], secrets["analyticsAesVector"])
config = {"dataAnalyzeConfig": {
    "umengAnalyzeConfig": {"isAndroidEnable": True, "isIOSEnable": True, "isDebug": False,
                           "androidAppKey": app_key, "iOSAppKey": "", "androidAppKey_DEBUG": "",
                           "iOSAppKey_DEBUG": ""},
    "sensorsAnalyzeConfig": {"isAndroidEnable": True, "isIOSEnable": True},
    "rangersAnalyzeConfig": {"isAndroidEnable": True, "isIOSEnable": True},
    # No adapter class serves these two services.
    "talkingDataConfig": {"isAndroidEnable": False, "isIOSEnable": False, "isDebug": False,
                          "appID": ""},
    "buglyAnalyzeConfig": {"isAndroidEnable": True, "isIOSEnable": True, "isDebug": False,
                           "androidAppId": "blkr-crash-0001", "iOSAppId": ""},
    "fireBaseAnalyzeConfig": {"isAndroidEnable": False, "isIOSEnable": False},
}}
out = os.path.join(content, "Assets/Res/AssetBundle/FileBundle/SDK/SDKConfig.asset")
os.makedirs(os.path.dirname(out), exist_ok=True)
with open(out, "w") as f:
    json.dump(config, f, indent=2)
    f.write("\n")
