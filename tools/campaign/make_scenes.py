import json, math, random, os
# Writes the campaign's mission and menu scenes, placing every object on the terrain's height field.
C=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content')
T=json.load(open(C+'/templates/models/terrain.json'))['components'][0]['heights']
R=65; CELL=400/(R-1); ORG=-200
def ground(x,z):
    fx=(x-ORG)/CELL; fz=(z-ORG)/CELL
    i=max(0,min(R-2,int(fx))); j=max(0,min(R-2,int(fz))); u=fx-i; v=fz-j
    h=lambda a,b:T[b*R+a]
    return (h(i,j)*(1-u)*(1-v)+h(i+1,j)*u*(1-v)+h(i,j+1)*(1-u)*v+h(i+1,j+1)*u*v)
def P(x,z,dy=0): return [round(x,2),round(ground(x,z)+dy,2),round(z,2)]
def yaw_to(x,z,tx,tz): return [0,round(math.degrees(math.atan2(tx-x,tz-z)),1),0]

RIFLE_CLIPS=dict(moveAnim='soldier/walk',attackAnim='soldier/fire_standing',dieAnim='Daying_on_back',reloadAnime='Reload_standing')

def rifle(name,x,z,tag='Enemy3',kneel=False,menu=False):
    sid=name.replace(' ','_')
    comp={'type':'Rifle_GroundEnemy_menu' if menu else 'Rifle_GroundEnemy','model':'#'+sid,
          'moveAnim':'soldier/walk','attackAnim':'soldier/fire_kneeling' if kneel else 'soldier/fire_standing',
          'dieAnim':'Daying_on_back','zombieAttack1':'enemy_rifle','zombieAttack2':'enemy_rifle','zombieFootStep':'footstep',
          'muzzelFlashPosition':name+'/Hips/Spine/Weapon/Muzzle'}
    if not menu: comp['reloadAnime']='Reload_standing'; comp['attackDist']=110
    else: comp['attackDist']=400
    return {'template':'models/soldier_rifle','name':name,'id':sid,'tag':tag,'position':P(x,z),'rotation':[0,180,0],'components':[comp]}

def launcher(name,x,z,menu=False):
    sid=name.replace(' ','_')
    comp={'type':'LauncherEnemy_menu' if menu else 'LauncherEnemy','model':'#'+sid,'attackAnim':'soldier/rocket_fire',
          'dieAnim':'Daying_on_back','zombieAttack1':'rocket_launch','attackDist':160}
    if not menu: comp['rocketObject']={'template':'models/rocket'}
    return {'template':'models/soldier_rocket','name':name,'id':sid,'tag':'Enemy3','position':P(x,z),'rotation':[0,180,0],'components':[comp]}

def tower(name,x,z):
    tid=name.replace(' ','_')
    return [{'template':'models/watchtower','name':name,'tag':'WoodenTower','position':P(x,z),'rotation':[0,90,0]},
            {'template':'models/soldier_rifle','name':name+' soldier','id':tid+'_s','tag':'TowerEnemy','position':P(x-6,z-4),
             'components':[{'type':'Rigidbody','mass':70,'freezeRotation':True},
                           {'type':'TowerEnemy','model':'#'+tid+'_s','runPoint':name+'/RunPoint','stairPoint':name+'/StairPoint','walkPoint':name+'/WalkPoint',
                            'moveAnim':'soldier/run','attackAnim':'soldier/fire_standing','dieAnim':'Daying_on_back','idleAnim':'soldier/idle','localSpeed':4}]}]

def prop(tpl,name,x,z,tag=None,yaw=0,dy=0):
    o={'template':'models/'+tpl,'name':name,'position':P(x,z,dy),'rotation':[0,yaw,0]}
    if tag: o['tag']=tag
    return o

HUD_TEX=dict(texsnipperPointer='ui/hud_crosshair',targetPointer='ui/hud_crosshair',missionFailed='ui/dialog_failed',texFire='ui/hud_fire',
   coin='ui/hud_score_plate',coin1='ui/hud_counter_plate',texSnipper='ui/hud_scope_overlay',clockBG='ui/hud_health_frame',clockFG='ui/hud_health_fill',
   texBG='ui/dialog_backdrop',pauseTex='ui/dialog_pause',levelCompleted='ui/dialog_complete')
EFFECTS=dict(prefebFireEffect='hit_spark',bloodSplash='blood_splash',Regdoll='ragdoll_soldier',LauncherRegdoll='ragdoll_soldier',metal='metal_sparks',
   smokeEffectpartical='smoke',smallexplosion='explosion_small',dieEffect='explosion_large',dust='dust',prefebTerrain='terrain_dirt',
   heliEffectss='fire_lasting',wood='wood_splinters',heiSmokeEffect='smoke')
SOUNDS=dict(HeliSound='rotor_loop',FireSound='rotary_burst',metalSound='metal_ping',woodSound='wood_hit',explosionSound='explosion',
   helidestroySound='crash_explosion',buttonclick='button_click',circleBackSound='radio_circle_back',ctAffirmSound='radio_affirm',
   allQuietSound='radio_all_quiet',anyoneSeeAnythingSound='radio_anyone_see',nothingHappeningOverHereSound='radio_nothing_here',ctEnemysSound='radio_enemies')

def player_rig(start_z,end_z,height,speed,y_col):
    gm={'type':'GameManager','GunMachine':'HeliPlayer/Player/Main Camera/Gunship/gun2/GunMachine',
        'gun1':'HeliPlayer/Player/Main Camera/Gunship/gun1','gun2':'HeliPlayer/Player/Main Camera/Gunship/gun2',
        'muzzleFlash_1':'HeliPlayer/Player/Main Camera/Gunship/gun2/GunMachine/Recoil/MuzzleFlash1',
        'muzzleFlash_2':'HeliPlayer/Player/Main Camera/Gunship/gun1/GunLeft/Recoil/MuzzleFlash2',
        'heliplayerobj':'HeliPlayer','endpointobj':'End point','attackDistnew':20,'explosion':'Rocket explosion',
        'smokeEffect':'Heli smoke','armyjeep':'Army jeep','truck':'Truck','guiSkin':'mission_hud','y':y_col,
        'Style':{'fontSize':24},'Style_a':{'alignment':'UpperLeft','fontSize':20},'Style_b':{'fontSize':30},'Style_c':{'fontSize':30}}
    for k,v in EFFECTS.items(): gm[k]={'template':'effects/'+v}
    gm.update(HUD_TEX); gm.update(SOUNDS)
    return [
     {'name':'Route','components':[{'type':'WaypointPath','pathName':'gunship route'}],
      'children':[{'name':'wp%d'%i,'position':[round(x,1),height+dy,round(z,1)]} for i,(x,z,dy) in enumerate(
          [(0,start_z,0),(8,start_z*0.6,2),(-6,start_z*0.25,-2),(6,end_z*0.1,1),(-4,end_z*0.45,0),(0,end_z,0)])]},
     {'name':'End point','position':[0,height,end_z+10]},
     {'name':'HeliPlayer','position':[0,height,start_z],
      'components':[{'type':'WaypointMover','pathName':'gunship route','speed':speed,'turnSpeed':25,'levelFacing':True}],
      'children':[{'name':'Player','tag':'Player','position':[0,7.934039,0],'children':[
        {'name':'Main Camera','tag':'MainCamera','components':[
           {'type':'Camera','fieldOfView':65,'nearClipPlane':0.1,'farClipPlane':1500},
           {'type':'AudioListener'},{'type':'AudioSource'},
           {'type':'MouseLock','minimumX':-120,'maximumX':120,'minimumY':-60,'maximumY':25},
           {'type':'Headbobber','bobbingSpeed':0.05,'bobbingAmount':0.03,'midpoint':0},gm],
         'children':[{'template':'models/player_gunship','name':'Gunship','position':[0,-1.3,0.1],
             'overrides':[{'object':'Body','type':'BoxCollider','fields':{'enabled':False}}]}]}]}]},
     {'name':'Enemybulletsound','components':[{'type':'AudioSource','clip':'enemy_rifle','loop':False}]},
     {'name':'Rocket explosion','active':False,'position':[0,height-6,start_z+20],'children':[{'template':'effects/explosion_large','name':'Blast'}],'components':[{'type':'ParticleSystem'}]},
     {'name':'Heli smoke','active':False,'children':[{'template':'effects/smoke','name':'Smoke'}]},
     {'template':'models/desert_sky','name':'Sky'},
     {'template':'models/terrain','name':'Terrain','position':[-200,0,-200]},
    ]

def roads(z0,z1):
    pts=[P(math.sin(z/40)*8,z,0.05) for z in range(int(z0),int(z1)+1,20)]
    cross=[P(x,30,0.05) for x in range(-60,61,20)]
    return [{'name':'Valley road','components':[{'type':'Road','points':pts,'roadWidth':7,'refreshOnStart':True,'mat':'world/concrete','groundOffset':0.05}]},
            {'name':'Cross road','components':[{'type':'Road','points':cross,'roadWidth':6,'refreshOnStart':True,'mat':'world/concrete','groundOffset':0.05}]}]

def battlefield(seed):
    rnd=random.Random(seed); out=[]
    out+= [prop('house','House %d'%i,x,z,None,yaw) for i,(x,z,yaw) in enumerate([(-30,-90,90),(28,-40,-90),(-26,20,90),(30,70,-90),(-32,120,90)])]
    out+= [prop('house_large','Barracks %d'%i,x,z,None,yaw) for i,(x,z,yaw) in enumerate([(34,0,-90),(-36,-130,90)])]
    out+= [prop('bunker','Bunker',-15,60,None,0)]
    out+= [prop('helipad','Helipad',20,110,'HeliPad')]
    out+= [prop(('container_blue','container_olive','container_rust')[i%3],'Container %d'%i,x,z,'Container',yaw) for i,(x,z,yaw) in enumerate([(12,-70,10),(15,-64,80),(-14,-10,30),(18,45,0),(-12,95,60),(10,140,20)])]
    out+= [prop('sandbag_nest','Sandbag nest %d'%i,x,z,'Sandbags',180) for i,(x,z) in enumerate([(-8,-110),(9,-20),(-10,38),(8,88),(-6,150)])]
    out+= [prop('sandbag_wall','Sandbag wall %d'%i,x,z,'Sandbags',rnd.uniform(0,180)) for i,(x,z) in enumerate([(20,-100),(-20,-50),(22,20),(-18,75),(16,125)])]
    out+= [prop('army_jeep','Army jeep',4,-50,'Container',15), prop('truck','Truck',-6,10,'Container',-20)]
    for i in range(14): out.append(prop(rnd.choice(['dry_tree','dry_tree_small','rock_large','rock_small']),'Scrub %d'%i,rnd.choice([-1,1])*rnd.uniform(40,70),rnd.uniform(-170,170),None,rnd.uniform(0,360)))
    return out

def drums(spots):
    return [prop('oil_drum_rust' if i%2 else 'oil_drum_olive','Oil drum %d'%i,x,z,'OilDrum') for i,(x,z) in enumerate(spots)]

def scene(name,objs):
    json.dump({'objects':objs},open(C+'/scenes/campaign/%s.json'%name,'w'),indent=1)

SOLDIER_SPOTS=[(-8,-108),(9,-18),(-10,40),(8,90),(-6,152),(14,-66),(-13,-8),(17,48),(-11,97),(11,142),(-24,-85),(24,-36),(-22,24),(26,72),(-28,118),(3,-140),(-3,-30),(5,60),(-4,110),(0,165),
              (30,-120),(-30,-60),(28,10),(-28,55),(30,100),(-14,130),(14,-150),(-18,-150),(20,160),(-20,80),(6,-90),(-6,0),(12,20),(-12,65),(2,128)]

def mission(n,rifles,launchers,towers,extra,y_col,speed):
    objs=player_rig(-175,175,34,speed,y_col)+roads(-190,190)+battlefield(n)
    spots=SOLDIER_SPOTS[:]
    for i in range(rifles):
        x,z=spots.pop(0); objs.append(rifle('Rifle soldier %d'%(i+1),x,z,kneel=(i%3==1)))
    for i in range(launchers):
        x,z=spots.pop(0); objs.append(launcher('Rocket soldier %d'%(i+1),x,z))
    tower_spots=[(-40,-20),(40,50),(-42,100),(42,-110),(-40,150)]
    for i in range(towers): objs+=tower('Watchtower %d'%(i+1),*tower_spots[i])
    objs+=drums([(-9,-104),(11,-22),(7,86)])
    objs+=extra
    scene('mission%d'%n,objs)
    return objs

# mission 1: 20 soldiers, drums pay one kill each (y = 3), so the count never skips past 20
mission(1,14,3,3,[],3,2.6)
# mission 2: 14 placed + a wave spawner; drums pay one kill each
wave={'name':'Wave spawner','components':[{'type':'EnemyInstantiate'}]}
setup={'name':'Mission setup','components':[{'type':'CampaignSetup','gunSelection':1}]}
mission(2,16,3,3,[setup,wave],3,2.4)
mission(3,18,3,4,[],3,2.2)
mission(4,26,5,5,[],0,2.0)

scene('splash',[{'name':'Main Camera','tag':'MainCamera','components':[{'type':'Camera'}]},
                {'name':'Splash','components':[{'type':'SplashScreen1','splashTexture':'ui/menu_splash'}]}])

def menu_background():
    objs=[{'template':'models/desert_sky','name':'Sky'},{'template':'models/terrain','name':'Terrain','position':[-200,0,-200]}]
    objs+=roads(-120,120)[:1]
    objs+=[prop('house','House',-22,30,None,90),prop('house_large','Barracks',24,-10,None,-90),prop('bunker','Bunker',-10,-25),
           prop('container_olive','Container',12,18,None,20),prop('sandbag_nest','Sandbags',0,8,None,180),prop('army_jeep','Jeep',-6,-8,None,40),
           prop('watchtower','Tower',18,40,None,0),prop('helipad','Helipad',-25,-40)]
    objs.append({'name':'Base centre','position':P(0,5,2)})
    for i,(x,z) in enumerate([(-4,4),(3,12),(8,-4)]):
        o=rifle('Menu rifleman %d'%(i+1),x,z,menu=True); o['components'][0]['player']='Menu heli'; o['components'][0]['target']='Menu heli'; objs.append(o)
    lz=(-8,14)
    o=launcher('Menu rocketeer',*lz,menu=True); objs.append(o)
    objs.append({'name':'Launcher_enemy','position':P(lz[0],lz[1],1.2),'children':[{'template':'models/rocket','name':'Rocket'}]})
    objs.append({'template':'models/attack_heli','name':'Menu heli','position':[40,30,0],
                 'components':[{'type':'HeliRotation','position':[0,30,0]},{'type':'AudioSource','clip':'rotor_loop','loop':True}]})
    objs.append({'name':'Main Camera','tag':'MainCamera','position':[0,25,-60],'components':[{'type':'Camera','fieldOfView':55,'farClipPlane':1500},{'type':'AudioListener'},
                 {'type':'CameraRotation','target':'Base centre','distanceMin':45,'distanceMax':70}]})
    return objs

scene('Menu_Korvex',menu_background()+[{'name':'Menu','components':[{'type':'AudioSource'},{'type':'Menu_Korvex','mySkin':'campaign_menu','title':'ui/menu_title','texBG':'ui/menu_background',
      'texQuit':'ui/dialog_quit','buttonClick':'button_click','HeliSound1':'heli_flyby'}]}])
scene('Menu0',menu_background()+[{'name':'Menu','components':[{'type':'AudioSource'},{'type':'Menu0','mySkin':'campaign_menu','title':'ui/menu_title','texBG':'ui/menu_background',
      'texQuit':'ui/dialog_quit','buttonClick':'button_click'}]}])
scene('Menu',menu_background()+[{'name':'Menu','components':[{'type':'AudioSource'},{'type':'Menu','mySkin':'campaign_menu','buttonClick':'button_click','HeliSound':'heli_flyby',
      'mainMenuBtnBG':'ui/buttons_bg','missionBtn':'ui/btn_level_1','helpBtn':'ui/btn_help','helpText':'ui/help_screen','instructionBG':'ui/instruction_bg',
      'musicOnText':'ui/btn_music_on','musicOffText':'ui/btn_music_off','texShare':'ui/btn_share','texApp':'ui/btn_more_games','texSoundOn':'ui/btn_sound_on',
      'texSoundOff':'ui/btn_sound_off','texTitle':'ui/menu_title','texBG':'ui/menu_background','texQuit':'ui/dialog_quit','texTryMe':'ui/try_me'}]}])
