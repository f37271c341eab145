#!/usr/bin/env python3
"""Writes assets/Talk/<locale>/Talk_House.json for chapter 0 in three languages from the table below.
Traditional Chinese is converted from simplified with Debian's opencc (s2hk) when this script runs; the
output is committed, so the game and its tests never need opencc. Run from the repository root."""
import json
import subprocess

ME = ("我", "Me")
ITEM = ("", "")
# name -> list of (speaker, simplified Chinese, English)
T = {
 "House_F1_WakeUp": [(ME, "……又睡在沙发上了。", "...I fell asleep on the sofa again."),
                     (ME, "外面只有海的声音。钟停在十点。", "Only the sea outside. The clock says ten."),
                     (ME, "阿欢？你睡了吗？", "A-Huan? Are you asleep?")],
 "TooDark_0": [(ME, "太黑了，什么也看不清。先开灯。", "Too dark to see anything. The light first.")],
 "CantSitWetClosestool": [(ME, "地上全是水，马桶圈也湿透了。我不想碰它。", "Water everywhere. The seat is soaked. I won't touch it.")],
 "Broken_House_F2_StudyDoor_Lock": [(ME, "书房的门锁着。", "The study door is locked."),
                                    (ME, "门缝下面很冷，像是开着窗。", "Cold air under the door, as if a window were open.")],
 "Broken_House_F2_StudyDoor_Lock_AfterUnlock": [(ME, "锁着？我刚刚明明从这里进去过。", "Locked? I was just in there."),
                                                (ME, "这不是同一扇门。", "This is not the same door.")],
 "Door_Lock": [(ME, "锁住了。", "Locked."), (ME, "里面有水在滴。", "Something is dripping inside.")],
 "Door_UnLock": [(ME, "钥匙转动了。锁很旧，但还能用。", "The key turns. An old lock, but it gives.")],
 "UnSee_Monster_0": [(ME, "楼上有东西在走。", "Something is walking upstairs."),
                     (ME, "在看清它之前，我不能上去。", "Not until I see what it is.")],
 "CantSleep_MonsterAppear": [(ME, "那扇门开了。我睡不着。", "That door opened. I can't sleep now.")],
 "CantSleep_NotExploreYet": [(ME, "阿欢还没回房间。我得先找找她。", "A-Huan isn't in her room. I have to look for her first.")],
 "CantDoThis_0": [(ME, "坐着可做不了这个。", "Not while I'm sitting on it.")],
 "PickUp_Note_SafeBoxPassword": [(ME, "用垃圾夹把纸条夹了出来。", "I fish the note out with the tongs."),
                                 (ME, "湿透了，字还能看清。", "Soaked, but the ink still reads.")],
 "Exit_OutSide": [(ME, "门开了。", "The door opens."), (ME, "海风灌了进来。", "The sea wind pours in.")],
 "See_SafeBox": [(ME, "纸后面……是一个保险箱。", "Behind the paper... a safe."),
                 (ME, "箭头一直指着它。", "The arrow was pointing at it all along.")],
 "Unwork": [(ME, "这样没用。", "That does nothing.")],
 "See_HouseMonster_0": [(ME, "那是什么……", "What is that..."),
                        (ME, "它的头快碰到天花板了。", "Its head almost touches the ceiling."),
                        (ME, "别让它看见我。", "It must not see me.")],
 "See_HouseMonster_1": [(ME, "和书里画的一样。", "Just like the drawing in the book."),
                        (ME, "它只在灯下才存在。", "It only exists in the light.")],
 "Unlock_SafeBox": [(ME, "咔哒一声，保险箱开了。", "A click. The safe opens.")],
 "PickUp_OldKey": [(ME, "大门的钥匙。爸爸一直把它锁起来。", "The front door key. Dad always kept it locked away.")],
 "Lock_SafeBox": [(ME, "不对。", "Wrong."), (ME, "数字一定写在哪里。", "The numbers must be written down somewhere.")],
 "TurnOff_WaterTap": [(ME, "水龙头关上了。", "The tap is off."), (ME, "水声停了，屋子更安静了。", "Without the water the house is even quieter.")],
 "NightDoor_Interact_DayCanExit": [(ME, "门已经开了。白天才看得清外面的路。", "The door is open. I'll only find the path by daylight.")],
 "See_OutSideDoor": [(ME, "大门还是锁着。", "The front door is still locked.")],
 "First_See_OutSideDoor": [(ME, "大门锁着，钥匙不在门上。", "The front door is locked. The key isn't in it."),
                           (ME, "爸爸总说晚上不要出去。", "Dad always said never to go out at night.")],
 "See_OutSide": [(ME, "海。", "The sea."), (ME, "浪比记忆里更近。", "The waves are closer than I remember.")],
 "HouseChange_0": [(ME, "……不对。", "...No."), (ME, "墙上的画不见了。地板在往下陷。", "The pictures are gone. The floor sags."),
                   (ME, "这还是我们家吗？", "Is this still our house?")],
 "Study_Bookcase_0": [(ME, "都是爸爸的书。有一本没有书名。", "Dad's books. One has no title.")],
 "Study_Bookcase_1": [(ME, "没有书名的那本，画满了一个很高的人。", "The untitled one is full of drawings of a very tall man."),
                      (ME, "它走路的时候，头是歪的。", "When it walks, its head hangs to one side.")],
 "Study_Bookcase_2": [(ME, "我不想再翻那本书了。", "I don't want to open that book again.")],
 "Broken_House_F2_Light_On": [(ME, "灯亮了。", "The light comes on."),
                              (ME, "墙上有字：「阿欢在下面」。", "Words on the wall: \"A-Huan is below.\""),
                              (ME, "是我的字迹。", "It's my handwriting.")],
 "CantSleep_MusicOn": [(ME, "八音盒还在响。这样我睡不着。", "The music box is still playing. I can't sleep like this.")],
 "Default_Closetool": [(ME, "按钮按下去没有反应。", "The button does nothing."), (ME, "好像堵住了。", "It seems blocked.")],
 "Broken_Drg_Closetool_0": [(ME, "冲不下去，水位一动不动。", "It won't flush. The water doesn't move.")],
 "Broken_Drg_Closetool_1": [(ME, "水冲走了……底下有一张纸条。", "The water drains... there's a note at the bottom."),
                            (ME, "我可不想用手去捞。", "I'm not reaching in there with my hand.")],
 "Broken_Drg_Closetool_2": [(ME, "纸条还在下面。得找个东西夹出来。", "The note is still down there. I need something to grab it.")],
 "Broken_Drg_Closetool_3": [(ME, "里面已经什么都没有了。", "There's nothing left in there.")],
 "Defalut_House_Study_Enter_AfterLock_0": [(ME, "书房的门……从这边是开着的。", "The study door... it's open from this side.")],
 "Defalut_House_Study_Enter_AfterLock_1": [(ME, "从这边进来，门就是开的。", "From this side the door simply opens."),
                                           (ME, "两座房子叠在一起。", "Two houses, one on top of the other.")],
 "House_BedRoom_Enter_0": [(ME, "阿欢的床是空的。", "A-Huan's bed is empty."), (ME, "被子还是温的。", "The blanket is still warm.")],
 "HouseMonster_Appear": [(ME, "身后有开门的声音。", "A door opens behind me."), (ME, "楼上只有我一个人。", "I'm alone up here.")],
 "See_ViceHouseMonster": [(ME, "刚才那是……", "What was that..."), (ME, "它在看着我捡起纸条。", "It watched me take the note.")],
 "Cleared_Closetool": [(ME, "通了。", "It's clear."), (ME, "冲下去的时候，楼下的水管也响了。", "When it flushed, the pipes downstairs answered.")],
 "Dead_0": [(ME, "……我又醒在床上。", "...I wake up in bed again."), (ME, "脖子上还留着它手指的冷。", "My neck still feels the cold of its fingers.")],
 "Item_toiletPlunger": [(ITEM, "马桶搋子", "Plunger"), (ME, "沉甸甸的，柄上缠着胶布。", "Heavy, its handle wrapped in tape.")],
 "Item_studyKey": [(ITEM, "书房钥匙", "Study key"), (ME, "挂牌上写着「书房」。", "The tag says \"study\".")],
 "Item_garbageFolder": [(ITEM, "垃圾夹", "Litter tongs"), (ME, "长长的夹子，够得着很深的地方。", "Long tongs. They reach deep.")],
 "Item_cutter": [(ITEM, "美工刀", "Box cutter"), (ME, "刀片有点锈了。", "The blade is a little rusty.")],
 "Item_oldKey": [(ITEM, "大门钥匙", "Front door key"), (ME, "又冷又重。", "Cold and heavy.")],
 "Item_note_SafeBoxPassword": [(ITEM, "湿纸条", "Wet note"), (ME, "「5176。别让阿欢看见。」", "\"5176. Don't let A-Huan see.\"")],
 "Item_cd_Kestrow_0": [(ITEM, "八音盒的唱片", "Music box disc"), (ME, "阿欢最喜欢的那首。", "A-Huan's favourite tune.")],
}


def hk(text):
    return subprocess.run(["opencc", "-c", "s2hk"], input=text, capture_output=True, text=True, check=True).stdout


def main():
    for locale in ("zh-CN", "zh-HK", "en"):
        groups = []
        for name, lines in T.items():
            sentences = []
            for (who, cn, en) in lines:
                speaker = who[1] if locale == "en" else who[0]
                text = en if locale == "en" else cn
                sentences.append({"isBranch": False, "name": speaker, "sentence": text})
            groups.append({"name": name, "sentenceDatas": sentences})
        out = json.dumps({"sentenceGroupDatas": groups}, ensure_ascii=False, indent=1) + "\n"
        if locale == "zh-HK":
            out = hk(out)
        with open("assets/Talk/%s/Talk_House.json" % locale, "w") as f:
            f.write(out)


main()
