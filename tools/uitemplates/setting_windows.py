# Writes the templates of the settings window, the customer-service window, the contact window,
# the press-again-to-quit hint and the notification-settings hint.
#   python3 tools/uitemplates/setting_windows.py content/Assets/Res/AssetBundle/FolderBundle/UI
import os, sys; sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_template import *
PC = "Assets/Res/AssetBundle/FolderBundle/UI/PopupCommon/"
SWF = "Assets/Res/AssetBundle/FolderBundle/UI/SettingWindow/"
PURPLE, INK, SOFT, LINE = "#7B5CFF", "#4A2A8A", "#8A78C0", "#EEE9FF"

def local(x, y, w, h):
    return rt(x, y, w, h, (0.5, 0.5), (0.5, 0.5))
def rr(color, raycast=False):
    return img(PC + "RoundRect.png", color=color, kind=1, raycast=raycast)
def view(show=0.25, hide=0.2):
    return {"type": "Engine.UIView", "showDuration": show, "hideDuration": hide,
            "startScale": [0.85, 0.85, 1]}
def dim():
    return node("Img_Dim", [stretch(), img(color="#1A1230A6", raycast=True)])
def panel_bg(w, h, title):
    return [node("Img_Shadow", [local(0, -14, w + 60, h + 60), img(PC + "SoftShadow.png", color="#1A0A4080", kind=1)]),
            node("Img_Bg", [stretch(), rr("#FFFFFF")]),
            node("Img_Head", [local(0, h / 2 - 60, w, 120), rr(PURPLE)]),
            node("Img_HeadLine", [local(0, h / 2 - 110, w, 20), img(color=PURPLE)]),
            node("Txt_Title", [local(0, h / 2 - 60, w - 240, 90), txt(title, 56)])]
def close_btn(name, w, h):
    return node(name, [local(w / 2 - 70, h / 2 - 60, 96, 96), img(MW + "ButtonRound.png", color="#FFFFFF", kind=1, raycast=True), btn()],
                [node("Txt_X", [stretch(), txt("×", 64, PURPLE)])])
def pill_btn(name, x, y, w, h, label, sprite="ButtonGreen", size=44):
    return node(name, [local(x, y, w, h), img(MW + sprite + ".png", kind=1, raycast=True), btn()],
                [node("Txt_" + name[4:], [stretch(), txt(label, size)])])
def window(name, cls, children, names, uitype=4):
    w = {"name": name, "components": [stretch(), {"type": "Engine.CanvasGroup"}], "children": children}
    p = paths(w)
    w["components"].append({"type": cls, "m_UIType": uitype, "cameraKey": "", "m_PosZ": 0,
                            "m_objectList": [p[n] for n in names]})
    return w, p

# -- Settings ---------------------------------------------------------------------------------
SW, SH = 920, 1420
def slider(name, y, label_text, label_node, icon):
    base = "Go_Panel/Go_Audio/" + name
    return [
        node("Img_" + name[7:] + "Icon", [local(-362, y, 72, 72), img(SWF + icon + ".png")]),
        node("Txt_" + name[7:] + "Label", [local(-230, y, 130, 70), txt(label_text, 42, INK, align=3)]),
        node(name, [local(50, y, 380, 36), {"type": "Engine.Slider", "fillRect": base + "/Fill Area/Fill",
             "handleRect": base + "/Handle Slide Area/Handle", "minValue": 0, "maxValue": 1, "value": 1,
             "transition": 0}], [
            node("Background", [stretch(), img(MW + "ProgressTrack.png", color="#E4DDFB", kind=1, raycast=True)]),
            node("Fill Area", [stretch()], [node("Fill", [stretch(), img(MW + "ProgressFill.png", kind=1)])]),
            node("Handle Slide Area", [stretch()], [
                node("Handle", [rt(0, 0, 68, 32, (1, 0), (1, 1)), img(SWF + "Knob.png", raycast=True)],
                     [node("Img_Dot", [local(0, 0, 22, 22), img(MW + "ButtonRound.png", color=PURPLE, kind=1)])])]),
        ]),
        node(label_node, [local(350, y, 120, 70), txt("100%", 36, PURPLE, align=5)]),
    ]
toggle = node("Tog_Shake", [local(300, -88, 170, 84), {"type": "Engine.Toggle", "isOn": True,
               "graphic": "Go_Panel/Go_Audio/Tog_Shake/Img_On", "transition": 0}], [
    node("Img_Off", [stretch(), rr("#D9D3EC", raycast=True)], [
        node("Img_KnobOff", [local(-43, 0, 80, 80), img(SWF + "Knob.png")])]),
    node("Img_On", [stretch(), rr("#3CC46E")], [
        node("Img_KnobOn", [local(43, 0, 80, 80), img(SWF + "Knob.png")])]),
])
settings_panel = node("Go_Panel", [local(0, 0, SW, SH), view()], panel_bg(SW, SH, "设置") + [
    close_btn("Btn_close", SW, SH),
    node("Go_Profile", [local(0, 430, SW - 80, 230), rr("#F4F0FF")], [
        node("Img_AvatarRing", [local(-300, 0, 176, 176), img(MW + "ButtonRound.png", color=PURPLE, kind=1)]),
        node("Img_Avatar", [local(-300, 0, 160, 160), img(MW + "Avatar.png")]),
        node("Txt_PlayerName", [local(60, 40, 460, 70), txt("游客", 48, INK, align=3)]),
        node("Txt_InviteLabel", [local(-95, -40, 150, 56), txt("邀请码", 34, SOFT, align=3, bold=False)]),
        node("Txt_InviteCode", [local(125, -40, 290, 56), txt("", 36, PURPLE, align=3)]),
        node("Go_img_diamond", [local(330, 40, 72, 72), img(MW + "Star.png")]),
    ]),
    node("Go_Audio", [local(0, 110, SW - 80, 320), rr("#FBFAFF")], slider("Slider_Music", 100, "音乐", "Txt_Music", "IconMusic")
         + slider("Slider_Sound", 10, "音效", "Txt_Sound", "IconSound") + [
        node("Img_Line", [local(0, -38, SW - 160, 3), img(color=LINE)]),
        node("Img_ShakeIcon", [local(-362, -88, 72, 72), img(SWF + "IconShake.png")]),
        node("Txt_ShakeLabel", [local(-230, -88, 130, 70), txt("震动", 42, INK, align=3)]),
        node("Txt_ShakeDes", [local(0, -88, 300, 60), txt("消除时手机振动", 30, SOFT, align=3, bold=False)]),
        toggle,
    ]),
    pill_btn("Btn_yonghuxieyi", -205, -160, 380, 120, "用户协议", "ButtonOrange", 42),
    pill_btn("Btn_yinsixieyi", 205, -160, 380, 120, "隐私政策", "ButtonOrange", 42),
    pill_btn("Btn_lianxifankui", -205, -310, 380, 120, "联系反馈", "ButtonGreen", 42),
    pill_btn("Btn_good", 205, -310, 380, 120, "给个好评", "ButtonGreen", 42),
    node("Btn_more", [local(0, -470, SW - 100, 130), rr("#FFF3D6", raycast=True), btn()], [
        node("Img_MoreIcon", [local(-330, 0, 90, 90), img(MW + "IconMore.png")]),
        node("Txt_More", [local(-60, 18, 420, 60), txt("更多好玩的游戏", 40, "#C2661C", align=3)]),
        node("Txt_moreGameDes", [local(-60, -28, 420, 44), txt("去看看我们的新作品", 28, "#D9A25E", align=3, bold=False)]),
        node("Txt_MoreArrow", [local(350, 0, 60, 60), txt(">", 48, "#C2661C")]),
    ]),
    node("Txt_VersionLabel", [local(-60, -620, 160, 50), txt("版本", 30, SOFT, align=5, bold=False)]),
    node("Txt_Version", [local(130, -620, 200, 50), txt("1.0.0", 30, SOFT, align=3, bold=False)]),
])
setting, _ = window("SettingWindow", "Pellimorne.App.SettingWindow", [dim(), settings_panel],
    ["Btn_close", "Btn_good", "Btn_lianxifankui", "Btn_more", "Btn_yinsixieyi", "Btn_yonghuxieyi",
     "Go_img_diamond", "Go_Panel", "Img_Avatar", "Slider_Music", "Slider_Sound", "Tog_Shake",
     "Txt_InviteCode", "Txt_moreGameDes", "Txt_Music", "Txt_PlayerName", "Txt_Sound", "Txt_Version"])

# -- Customer service -------------------------------------------------------------------------
CW, CH = 860, 820
step1 = node("Go_step1", [local(0, 0, CW, CH), view()], panel_bg(CW, CH, "联系客服") + [
    close_btn("Btn_CloseStep1", CW, CH),
    node("Img_Service", [local(0, 150, 190, 190), img(SWF + "IconService.png")]),
    node("Txt_Tip1", [local(0, 0, CW - 120, 70), txt("关注公众号，客服小姐姐在线为您服务", 36, INK)]),
    node("Go_Account", [local(0, -110, CW - 200, 110), rr("#F4F0FF")], [
        node("Txt_AccountLabel", [local(-170, 0, 200, 60), txt("公众号", 36, SOFT, bold=False)]),
        node("Txt_Account", [local(90, 0, 330, 70), txt("SolvaneAPP", 46, PURPLE)])]),
    pill_btn("Btn_Copy", 0, -280, 480, 130, "复制公众号", "ButtonGreen", 48),
])
step2 = node("Go_step2", [local(0, 0, CW, CH), view()], panel_bg(CW, CH, "复制成功") + [
    pill_btn("Btn_CloseStep2", 0, -280, 480, 130, "我知道了", "ButtonGreen", 48),
    node("Img_Done", [local(0, 150, 190, 190), img(MW + "CompleteBadge.png")]),
    node("Txt_Tip2", [local(0, 10, CW - 120, 70), txt("公众号名称已复制", 44, INK)]),
    node("Txt_Tip3", [local(0, -80, CW - 120, 110), txt("打开微信，在搜索栏粘贴即可找到我们", 34, SOFT, bold=False)]),
])
service, _ = window("CustomerServiceWindow", "Pellimorne.App.CustomerServiceWindow", [dim(), step1, step2],
    ["Btn_CloseStep1", "Btn_CloseStep2", "Btn_Copy", "Go_step1", "Go_step2"])

# -- Contact ----------------------------------------------------------------------------------
KW, KH = 860, 760
contact_panel = node("Go_Panel", [local(0, 0, KW, KH), view()], panel_bg(KW, KH, "联系我们") + [
    close_btn("Btn_Close", KW, KH),
    node("Txt_Tip", [local(0, 120, KW - 120, 140), txt("遇到问题或有好的建议？\n欢迎随时告诉我们", 38, INK)]),
    pill_btn("Btn_Contack", 0, -90, 480, 120, "联系客服", "ButtonGreen", 44),
    pill_btn("Btn_Question", 0, -240, 480, 120, "常见问题", "ButtonOrange", 44),
])
contact, _ = window("ContackUsWindow", "Pellimorne.App.ContackUsWindow", [dim(), contact_panel],
    ["Btn_Close", "Btn_Contack", "Btn_Question", "Go_Panel"])

# -- Press again to quit ----------------------------------------------------------------------
quit_children = [
    node("Btn_bg", [stretch(), img(color="#00000001", raycast=True), btn()]),
    node("Go_Bubble", [rt(0, 420, 700, 120, (0.5, 0), (0.5, 0)), rr("#2A1E52E6")], [
        node("Txt_quit", [stretch(), txt("再按一次退出游戏", 46, "#FFFFFF")])]),
]
quitw, _ = window("ReadyQuitWindow", "Pellimorne.App.ReadyQuitWindow", quit_children, ["Btn_bg", "Txt_quit"])

# -- Notification settings --------------------------------------------------------------------
NW, NH = 860, 760
notify_panel = node("Go_Panel", [local(0, 0, NW, NH), view()], panel_bg(NW, NH, "开启通知") + [
    close_btn("Btn_Close", NW, NH),
    node("Img_Bell", [local(0, 100, 190, 190), img(SWF + "IconBell.png")]),
    node("Txt_Tip", [local(0, -60, NW - 120, 120), txt("打开通知，红包到账第一时间提醒您", 38, INK)]),
    pill_btn("Btn_GoSetting", 0, -240, 480, 130, "去设置", "ButtonGreen", 48),
])
notify, _ = window("OpenNotifySettingWindow", "Pellimorne.App.OpenNotifySettingWindow", [dim(), notify_panel],
    ["Btn_Close", "Btn_GoSetting", "Go_Panel"])

out = sys.argv[1]
for tree in [setting, service, contact, quitw, notify]:
    folder = os.path.join(out, tree["name"])
    os.makedirs(folder, exist_ok=True)
    save(tree, os.path.join(folder, tree["name"] + ".prefab"))
